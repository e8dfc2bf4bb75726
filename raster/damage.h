#pragma once

#include "raster/display_list.h"

#include <QRegion>
#include <QSize>

// Where two frames differ, found from their calls rather than their pixels: the calls of one
// list that the other lacks colour the only pixels that can differ, so those pixels are what a
// tick has to draw and show. Thin shapes are covered by rectangles a few pixels across along
// them, so that the damage of a diagonal line is a strip, not its bounding box.

// Every pixel of an image of `size` that the call may colour.
QRegion Cover(const DrawCall& call, QSize size);

// The pixels of an image of `size` that may differ between the frames the two lists draw.
QRegion Damage(const DisplayList& before, const DisplayList& now, QSize size);

// The logical region to paint anew on a screen of `ratio` device pixels to a pixel so that every
// device pixel that can differ within the damage is painted, with the lines' reach there
// (ScaledReach) and a pixel for the rounding of the paint's region to the device's pixels;
// within the frame's `size`.
QRegion DamageAtRatio(const QRegion& damage, qreal ratio, QSize size);
