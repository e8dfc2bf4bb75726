#pragma once

#include "canvas/canvas.h"

#include <string>
#include <vector>

// One drawing call with the state it draws with; only the state the call uses is kept, so
// that two calls that draw the same pixels compare equal.
struct DrawCall {
    enum class Kind { Line, Ellipse, Polygon, Text };

    Kind kind = Kind::Line;
    Rgb pen; // lines, ellipses, polygons
    Rgb brush; // ellipses and polygons with a brush that is not clear
    BrushStyle brushStyle = BrushStyle::Clear; // ellipses and polygons
    Rgb font; // texts
    // A line's two ends, an ellipse's two corners, a polygon's vertices, a text's top-left.
    std::vector<TPoint> points;
    std::string text;

    friend bool operator==(const DrawCall&, const DrawCall&) = default;
};
