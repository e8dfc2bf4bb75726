#include "raster/display_list.h"

#include "raster/call_bounds.h"
#include "raster/frame_text.h"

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

void Redraw(const DrawCall& call, Canvas& canvas) {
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

void DisplayList::Replay(Canvas& canvas) const {
    for (const DrawCall& call : calls_)
        Redraw(call, canvas);
}
