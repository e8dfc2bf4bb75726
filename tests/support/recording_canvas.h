#pragma once

#include "canvas/canvas.h"

#include <string>
#include <vector>

// A canvas that writes down every call as a line of text, so that a frame can be compared with
// the drawing it should make. Every character is 7 pixels wide.
class RecordingCanvas final : public Canvas {
public:
    static constexpr std::int32_t kCharacterWidth = 7;

    void SetPenColor(Rgb c) override { Add("pen " + Colour(c)); }
    void SetBrushColor(Rgb c) override { Add("brush " + Colour(c)); }
    void SetBrushStyle(BrushStyle s) override { Add(std::string("brush ") + Style(s)); }
    void SetFontColor(Rgb c) override { Add("font " + Colour(c)); }
    void Line(TPoint a, TPoint b) override { Add("line " + Point(a) + "-" + Point(b)); }
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        Add("ellipse " + Point({ x1, y1 }) + "-" + Point({ x2, y2 }));
    }
    void Polygon(std::span<const TPoint> points) override {
        std::string line = "polygon";
        for (const TPoint p : points) {
            line += ' ';
            line += Point(p);
        }
        Add(line);
        polygons.emplace_back(points.begin(), points.end());
    }
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override {
        Add("text " + Point({ x, y }) + " " + std::string(text));
    }
    std::int32_t TextWidth(std::string_view text) override {
        return static_cast<std::int32_t>(text.size()) * kCharacterWidth;
    }

    std::vector<std::string> calls;
    std::vector<std::vector<TPoint>> polygons;

private:
    void Add(std::string call) { calls.push_back(std::move(call)); }
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a temporary string.
    static std::string Point(TPoint p) {
        std::string point = "(";
        point += std::to_string(p.x);
        point += ',';
        point += std::to_string(p.y);
        point += ')';
        return point;
    }
    static std::string Colour(Rgb c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
    static const char* Style(BrushStyle s) {
        switch (s) {
        case BrushStyle::Solid:
            return "solid";
        case BrushStyle::Clear:
            return "clear";
        case BrushStyle::BDiagonal:
            return "bdiagonal";
        }
        return "?";
    }
};
