#pragma once

#include "raster/pixel_window.h"

#include <QPointF>

// A line one pixel wide from `from` to `to`, points of the image in pixels (the centre of pixel
// (x, y) is (x + 0.5, y + 0.5)), without its end: one pixel for each column it passes through
// the centre of, or for each row where it is steeper than 45°, from the start's up to the end's,
// which is left out. Each is the pixel the line is in where it crosses that centre line; a line
// crossing exactly between two pixels takes the lower or the right one.
void DrawHairline(QPointF from, QPointF to, QRgb colour, PixelWindow& window);
