#pragma once

#include "platform/canvas.h"
#include "raster/row_work.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

// A canvas over a QImage that keeps the Windows drawing conventions, without antialiasing of
// shapes, so that every pixel of a line, ellipse or polygon has exactly the colour asked for.
//
// Clearing, lines, hatches with their outlines, and outlined ellipses are held back and done
// together in one pass down the image when anything else is drawn, or when the canvas ends;
// the pixels are those of doing every call at once, in its order.
class ImageCanvas final : public Canvas {
public:
    // The image must be of Format_RGB32 and not null; it must outlive the canvas. With a
    // background the image is cleared to it first, else drawn over as it is.
    explicit ImageCanvas(QImage& image, std::optional<Rgb> background = std::nullopt);
    // Finishes the drawing held back, unless the canvas ends by an exception: a frame
    // abandoned half-way is thrown away, so it need not be completed.
    ~ImageCanvas() override;
    ImageCanvas(const ImageCanvas&) = delete;

    // What is drawn from now on changes only the pixels within the region, as if it were
    // drawn on the whole image; with a background the region is cleared to it first. A line
    // keeps its pixels whatever part of it is drawn: the clip filters pixels and moves no end
    // point.
    void ClipTo(const QRegion& clip, std::optional<Rgb> background = std::nullopt);
    ImageCanvas& operator=(const ImageCanvas&) = delete;

    void SetPenColor(Rgb colour) override;
    void SetBrushColor(Rgb colour) override;
    void SetBrushStyle(BrushStyle style) override;
    void SetFontColor(Rgb colour) override;

    void Line(TPoint from, TPoint to) override;
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void Polygon(std::span<const TPoint> points) override;
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
    std::int32_t TextWidth(std::string_view text) override;

private:
    void PaintLines(const std::vector<QLine>& lines);
    // How the painter's drawing meets a clip of several rectangles. The raster engine clips a
    // filled shape's spans to one rectangle cheaply, so a disc is drawn once for each rectangle
    // it reaches; a label's glyphs cost more to set out than to clip, so it is drawn once,
    // clipped to the rectangles it reaches together.
    enum class Clipping { EachRectangle, Together };
    // Runs the painter's drawing, which colours pixels within `bounds` only, clipped to the
    // rectangles of the clip that it reaches. The whole damage as the painter's clip would make
    // the raster engine lay out spans for every row it spans, at each call, which costs more
    // on a large image than the drawing itself.
    template <class Draw> void Paint(const RowWork::Area& bounds, Clipping clipping, Draw&& draw) {
        if (!clipped_) {
            draw();
            return;
        }
        reached_.clear();
        for (const RowWork::Area& c : clip_) {
            const int left = std::max(bounds.left, c.left), right = std::min(bounds.right, c.right);
            const int top = std::max(bounds.top, c.top), bottom = std::min(bounds.bottom, c.bottom);
            if (left < right && top < bottom)
                reached_.push_back(QRect(c.left, c.top, c.right - c.left, c.bottom - c.top));
        }
        if (clipping == Clipping::Together && reached_.size() > 1) {
            // The clip's rectangles, in the order a region keeps them, make a region as they are.
            QRegion region;
            region.setRects(reached_.data(), static_cast<int>(reached_.size()));
            painter_.setClipRegion(region);
            draw();
            return;
        }
        for (const QRect& rect : reached_) {
            painter_.setClipRect(rect);
            draw();
        }
    }
    void UsePen(Rgb colour);
    void UseBrush();
    void Flush();

    QImage& image_;
    QPainter painter_;
    std::vector<RowWork::Area> clip_; // the rectangles of the region drawn in
    std::vector<QRect> reached_; // those a call of the painter reaches
    bool clipped_ = false;
    RowWork rowWork_;
    int uncaughtAtStart_;
    CanvasState state_;
    std::optional<Rgb> painterPen_; // what the painter was given last
    std::optional<std::pair<BrushStyle, Rgb>> painterBrush_;
};
