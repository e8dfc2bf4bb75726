#pragma once

#include "canvas/canvas.h"
#include "raster/draw_call.h"

#include <vector>

// Makes the call on the canvas, with its state.
void Redraw(const DrawCall& call, Canvas& canvas);

// A frame written down as its drawing calls, so that two frames can be compared call by call
// and a frame drawn again, whole or in part. It starts with the state of a new canvas.
class DisplayList final : public StatefulCanvas {
public:
    void Line(TPoint from, TPoint to) override;
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void Polygon(std::span<const TPoint> points) override;
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
    // The width the frame's font gives the text.
    std::int32_t TextWidth(std::string_view text) override;

    const std::vector<DrawCall>& Calls() const { return calls_; }
    // Makes each call again on the canvas, with its state.
    void Replay(Canvas& canvas) const;

private:
    DrawCall& Add(DrawCall::Kind kind);
    void Filled(DrawCall& call) const;

    std::vector<DrawCall> calls_;
};
