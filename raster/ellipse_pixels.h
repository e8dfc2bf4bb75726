#pragma once

#include "raster/pixel_window.h"

// An axis-aligned ellipse of the image, in pixels: its centre and its half axes (0 or more).
struct DeviceEllipse {
    double cx = 0, cy = 0, a = 0, b = 0;
};

// Its outline one pixel wide: the pixel it is in at the centre line of each column its part
// flatter than 45° passes through, above and below, and at the centre line of each row its
// steeper part passes through, left and right. The columns and rows where it turns 45° are
// drawn both ways. Where it passes exactly between two pixels it takes the outer one, so that
// an ellipse centred on a pixel or between two is as symmetric as its pixels can be.
void DrawEllipseHairline(const DeviceEllipse& ellipse, QRgb colour, PixelWindow& window);

// The pixels whose centres lie inside it.
void FillEllipse(const DeviceEllipse& ellipse, const Paint& paint, PixelWindow& window);

// Its outline `width` pixels wide: the pixels whose centres lie inside the ellipse grown by
// half the width and not inside the one shrunk by as much.
void DrawEllipseRing(const DeviceEllipse& ellipse, double width, QRgb colour, PixelWindow& window);
