#pragma once

#include "platform/canvas.h"
#include "raster/display_list.h"
#include "raster/kept_row_work.h"

#include <QImage>
#include <QRegion>

// Draws the frame into `pixels` (Format_RGB32; its pixel (0, 0) the frame's, `ratio` of them
// to a pixel of the frame, DeviceSize of the frame's size) within `region`, of its pixels: the
// region is cleared to the background and drawn again by the calls that reach into it, clipped
// to it, so that its pixels are those of the whole frame drawn on its own, and none beyond it
// changes. At one pixel per pixel the frame has the Windows conventions to the pixel
// (ImageCanvas); on a scaled screen it is drawn at the screen's own pixels (ScaledCanvas).
void DrawFrameRegion(const DisplayList& frame, QImage& pixels, qreal ratio, const QRegion& region,
    Rgb background, KeptRowWork* kept = nullptr);
