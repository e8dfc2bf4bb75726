#pragma once

#include "canvas/canvas.h"
#include "raster/display_list.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

// How a picture is saved.
enum class PictureFormat { Png, Jpeg, Svg };

// The format a file's name asks for by its ending (.png, .jpg or .jpeg, .svg, in any case);
// none for another ending or none.
std::optional<PictureFormat> FormatOfName(const QString& path);

// The picture as a PNG or JPEG file's bytes: the image at its own pixels, marked with the
// resolution of its screen, so that it prints at the size it had there. Empty where the format
// cannot be written here.
QByteArray ImageBytesOf(const QImage& picture, PictureFormat format);
// The message for the user where the picture could not be put in that format for the file.
QString NotEncoded(const QString& path, PictureFormat format);

// The frame as an SVG file's bytes: its calls as vector shapes on the background, the frame's
// size in pixels as the drawing's size, for printing at any size.
QByteArray SvgOf(const DisplayList& frame, QSize size, Rgb background, const QString& title);

// Writes the file whole or not at all: a file there before stays as it was where writing fails.
// Returns the message for the user where it fails, naming the file and the reason.
std::optional<QString> WritePicture(const QString& path, const QByteArray& bytes);
