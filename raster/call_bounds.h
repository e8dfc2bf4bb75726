#pragma once

#include "raster/draw_call.h"

#include <QRegion>
#include <cstdint>
#include <span>
#include <string_view>

// A box around every pixel a call may colour, [left, right) × [top, bottom), in 64-bit pixels
// so that no coordinate typed into the window overflows it. The damage, the drawing of part
// of a frame and the canvases' clipping all take a call's pixels from here, so that they
// agree on them.
struct CallBounds {
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;

    bool Meets(const QRegion& region) const;
    // The box of the same call drawn at a scaled screen's own pixels (ScaledCanvas), `ratio`
    // device pixels to a pixel of the frame: its lines are wider there, and its labels are set
    // at the device's resolution.
    CallBounds AtRatio(qreal ratio) const;
};

// A one-pixel line, or a polygon's edge or an ellipse's outline, lies on the pixels its ends
// name or beside them.
inline constexpr int kLineSlack = 1;

// The box of the points with `slack` pixels more on every side.
CallBounds PointsBounds(std::span<const TPoint> points, int slack);
// A label whose top-left corner is at (x, y), in the frame's font.
CallBounds TextBounds(std::int64_t x, std::int64_t y, std::string_view text);
// Every pixel the call may colour: its points' box with a pixel of slack (an ellipse's box is
// its rectangle), or its label's.
CallBounds BoundsOf(const DrawCall& call);

// How far a shape's pixels at a scaled screen reach beyond its box there: a corner of a
// polygon's outline half a line's width past its edges' ends on either side, a label set at
// the screen's resolution, and the pixel grid a pixel more: twice the width and one.
int ScaledReach(qreal ratio);
