#pragma once

#include "orbit/point.h"

#include <cstdint>
#include <span>
#include <string_view>

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class BrushStyle {
    Solid,
    Clear, // no fill
    BDiagonal, // lines rising from left to right at 45°, pixels between them untouched
};

// The drawing state a canvas keeps, as a new canvas has it.
struct CanvasState {
    Rgb pen { 0, 0, 0 };
    Rgb brush { 255, 255, 255 };
    BrushStyle brushStyle = BrushStyle::Solid;
    Rgb font { 0, 0, 0 };

    // A clear brush becomes a solid one of this colour; a hatch keeps its style.
    void SetBrushColor(Rgb colour) {
        brush = colour;
        if (brushStyle == BrushStyle::Clear)
            brushStyle = BrushStyle::Solid;
    }
};

// What a frame draws on, with the coordinate conventions of the Windows graphics interface.
// All coordinates are pixels of the image.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void SetPenColor(Rgb colour) = 0;
    // A clear brush becomes a solid one of this colour; a hatch keeps its style.
    virtual void SetBrushColor(Rgb colour) = 0;
    virtual void SetBrushStyle(BrushStyle style) = 0;
    virtual void SetFontColor(Rgb colour) = 0;

    // A line in the pen colour; the end point itself is not drawn.
    virtual void Line(TPoint from, TPoint to) = 0;
    // The ellipse inscribed in (x1, y1)–(x2, y2) with the right and bottom edges excluded, so
    // it covers columns x1…x2−1 and rows y1…y2−1: outlined with the pen, filled with the brush.
    virtual void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
    // A closed polygon, outlined with the pen and filled with the brush (alternate rule).
    virtual void Polygon(std::span<const TPoint> points) = 0;
    // Text in the font colour with its top-left corner at (x, y); the background is untouched.
    virtual void TextOut(std::int32_t x, std::int32_t y, std::string_view text) = 0;
    // Width in pixels of a text in the current font.
    virtual std::int32_t TextWidth(std::string_view text) = 0;
};

// A canvas that keeps its drawing state itself, as the calls above set it, for its drawing
// calls to read.
class StatefulCanvas : public Canvas {
public:
    void SetPenColor(Rgb colour) final { state_.pen = colour; }
    void SetBrushColor(Rgb colour) final { state_.SetBrushColor(colour); }
    void SetBrushStyle(BrushStyle style) final { state_.brushStyle = style; }
    void SetFontColor(Rgb colour) final { state_.font = colour; }

protected:
    CanvasState state_;
};
