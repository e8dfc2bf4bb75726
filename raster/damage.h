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
