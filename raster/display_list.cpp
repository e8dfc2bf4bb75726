#include "raster/display_list.h"

#include "raster/frame_text.h"

#include <algorithm>

void DisplayList::SetBrushColor(Rgb colour) {
    state_.SetBrushColor(colour);
}

DrawCall& DisplayList::Add(DrawCall::Kind kind) {
    DrawCall& call = calls_.emplace_back();
    call.kind = kind;
    return call;
}

void DisplayList::Filled(DrawCall& call) const {
    call.pen = state_.pen;
    call.brushStyle = state_.brushStyle;
    if (state_.brushStyle != BrushStyle::Clear)
        call.brush = state_.brush;
}

void DisplayList::Line(TPoint from, TPoint to) {
    DrawCall& call = Add(DrawCall::Kind::Line);
    call.pen = state_.pen;
    call.points = { from, to };
}

void DisplayList::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    DrawCall& call = Add(DrawCall::Kind::Ellipse);
    Filled(call);
    call.points = { { x1, y1 }, { x2, y2 } };
}

void DisplayList::Polygon(std::span<const TPoint> points) {
    DrawCall& call = Add(DrawCall::Kind::Polygon);
    Filled(call);
    call.points.assign(points.begin(), points.end());
}

void DisplayList::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
    DrawCall& call = Add(DrawCall::Kind::Text);
    call.font = state_.font;
    call.points = { { x, y } };
    call.text = text;
}

std::int32_t DisplayList::TextWidth(std::string_view text) {
    return frame_text::Width(text);
}

namespace {

void Make(const DrawCall& call, Canvas& canvas) {
    switch (call.kind) {
    case DrawCall::Kind::Line:
        canvas.SetPenColor(call.pen);
        canvas.Line(call.points[0], call.points[1]);
        break;
    case DrawCall::Kind::Ellipse:
    case DrawCall::Kind::Polygon:
        canvas.SetPenColor(call.pen);
        canvas.SetBrushColor(call.brush);
        canvas.SetBrushStyle(call.brushStyle);
        if (call.kind == DrawCall::Kind::Ellipse)
            canvas.Ellipse(call.points[0].x, call.points[0].y, call.points[1].x, call.points[1].y);
        else
            canvas.Polygon(call.points);
        break;
    case DrawCall::Kind::Text:
        canvas.SetFontColor(call.font);
        canvas.TextOut(call.points[0].x, call.points[0].y, call.text);
        break;
    }
}

} // namespace

CallBounds Bounds(const DrawCall& call) {
    if (call.kind == DrawCall::Kind::Text) {
        const QRect extent = frame_text::Extent(call.text);
        const std::int64_t x = call.points[0].x, y = call.points[0].y;
        return { x + extent.left(), y + extent.top(), x + extent.right() + 1,
            y + extent.bottom() + 1 };
    }
    CallBounds box { call.points[0].x, call.points[0].y, call.points[0].x, call.points[0].y };
    for (const TPoint p : call.points) {
        box.left = std::min<std::int64_t>(box.left, p.x);
        box.top = std::min<std::int64_t>(box.top, p.y);
        box.right = std::max<std::int64_t>(box.right, p.x);
        box.bottom = std::max<std::int64_t>(box.bottom, p.y);
    }
    // A pixel of slack on each side, and one more past the right and bottom ends.
    return { box.left - 1, box.top - 1, box.right + 2, box.bottom + 2 };
}

void DisplayList::Replay(Canvas& canvas) const {
    for (const DrawCall& call : calls_)
        Make(call, canvas);
}

bool CallBounds::Meets(const QRegion& region) const {
    const QRect around = region.boundingRect();
    const auto clamp = [](std::int64_t v, int low, int high) {
        return int(std::clamp<std::int64_t>(v, low, high));
    };
    const int l = clamp(left, around.left(), around.right() + 1);
    const int r = clamp(right, around.left(), around.right() + 1);
    const int t = clamp(top, around.top(), around.bottom() + 1);
    const int b = clamp(bottom, around.top(), around.bottom() + 1);
    return l < r && t < b && region.intersects(QRect(l, t, r - l, b - t));
}

void DisplayList::Replay(Canvas& canvas, const QRegion& within) const {
    for (const DrawCall& call : calls_)
        if (Bounds(call).Meets(within))
            Make(call, canvas);
}
