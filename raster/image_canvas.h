#pragma once

#include "platform/canvas.h"
#include "raster/kept_row_work.h"
#include "raster/painter_tools.h"
#include "raster/row_work.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <optional>
#include <vector>

// A canvas over a QImage that keeps the Windows drawing conventions, without antialiasing of
// shapes, so that every pixel of a line, ellipse or polygon has exactly the colour asked for.
//
// Clearing, lines, hatches with their outlines, and outlined ellipses are held back and done
// together in one pass down the image when anything else is drawn, or when the canvas ends;
// the pixels are those of doing every call at once, in its order.
class ImageCanvas final : public StatefulCanvas {
public:
    // The image must be of Format_RGB32 and not null; it must outlive the canvas. With a
    // background the image is cleared to it first, else drawn over as it is. Shapes drawn
    // before are looked up in `kept`, where given.
    explicit ImageCanvas(
        QImage& image, std::optional<Rgb> background = std::nullopt, KeptRowWork* kept = nullptr);
    // Finishes the drawing held back, unless the canvas ends by an exception: a frame
    // abandoned half-way is thrown away, so it need not be completed.
    ~ImageCanvas() override;
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;

    // What is drawn from now on changes only the pixels within the region, as if it were
    // drawn on the whole image; with a background the region is cleared to it first. A line
    // keeps its pixels whatever part of it is drawn: the clip filters pixels and moves no end
    // point.
    void ClipTo(const QRegion& clip, std::optional<Rgb> background = std::nullopt);

    void Line(TPoint from, TPoint to) override;
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void Polygon(std::span<const TPoint> points) override;
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
    std::int32_t TextWidth(std::string_view text) override;

private:
    // Lines whose pixels only the painter knows, in one call; each leaves out the end further
    // down or right.
    void PaintLines(const std::vector<QLine>& lines);
    template <class Draw>
    void Paint(const CallBounds& bounds, ClipRects::Clipping how, Draw&& draw) {
        clip_.Paint(painter_, QTransform(), bounds, how, std::forward<Draw>(draw));
    }
    void Flush();

    QImage& image_;
    QPainter painter_;
    PainterTools tools_;
    ClipRects clip_;
    RowWork rowWork_;
    int uncaughtAtStart_;
};
