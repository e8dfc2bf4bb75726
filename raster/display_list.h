#pragma once

#include "platform/canvas.h"

#include <QRegion>
#include <cstdint>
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

// A box around every pixel the call may colour, in 64-bit pixels: [left, right) × [top, bottom).
struct CallBounds {
    std::int64_t left, top, right, bottom;

    bool Meets(const QRegion& region) const;
};
CallBounds Bounds(const DrawCall& call);

// A frame written down as its drawing calls, so that two frames can be compared call by call
// and a frame drawn again, whole or in part. It starts with the state of a new canvas.
class DisplayList final : public Canvas {
public:
    void SetPenColor(Rgb colour) override { state_.pen = colour; }
    void SetBrushColor(Rgb colour) override;
    void SetBrushStyle(BrushStyle style) override { state_.brushStyle = style; }
    void SetFontColor(Rgb colour) override { state_.font = colour; }

    void Line(TPoint from, TPoint to) override;
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void Polygon(std::span<const TPoint> points) override;
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
    // The width the frame's font gives the text.
    std::int32_t TextWidth(std::string_view text) override;

    const std::vector<DrawCall>& Calls() const { return calls_; }
    // Makes each call again on the canvas, with its state.
    void Replay(Canvas& canvas) const;
    // Makes again, with their state, the calls that may colour pixels within the region.
    void Replay(Canvas& canvas, const QRegion& within) const;

private:
    DrawCall& Add(DrawCall::Kind kind);
    void Filled(DrawCall& call) const;

    std::vector<DrawCall> calls_;
    CanvasState state_;
};
