#pragma once

#include "platform/canvas.h"
#include "raster/kept_row_work.h"
#include "raster/painter_tools.h"
#include "raster/row_ranges.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

// The frame drawn at a screen's own pixels where it has more than one per logical pixel, into
// an image of the screen's pixels, `ratio` of them to a logical pixel, in the frame's logical
// coordinates. Every position is the logical frame's to within a device pixel; each line and
// outline is a whole number of device pixels wide, the same all along; the hatch keeps its
// logical spacing; the labels are set at the device resolution. The Windows conventions hold
// to within a device pixel, not to the pixel as on ImageCanvas.
//
// Drawn within a clip, the pixels there are those of the whole frame (Paint(), Line()). Each
// call is drawn once, clipped to all the rectangles of the clip it reaches; a shape drawn frame
// after frame (an orbit, the Sun, a complete sector) is laid out once with the painter and kept
// as row work in `kept`, where given.
class ScaledCanvas final : public StatefulCanvas {
public:
    // With a background the image is cleared to it first, else drawn over as it is. The image
    // must be of Format_RGB32 and outlive the canvas.
    ScaledCanvas(QImage& image, qreal ratio, std::optional<Rgb> background = std::nullopt,
        KeptRowWork* kept = nullptr);

    // What is drawn from now on changes only the pixels within the region (of the image's
    // pixels), as if it were drawn on the whole image; the region is cleared to the background
    // first.
    void ClipTo(const QRegion& clip, Rgb background);

    void Line(TPoint from, TPoint to) override;
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void Polygon(std::span<const TPoint> points) override;
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
    std::int32_t TextWidth(std::string_view text) override;

private:
    // Rows fewer than the painter's runs that make it share them out among threads.
    static constexpr int kFewRows = 40;
    // A moving shape kept by its form is at most this many device pixels across, and lies this
    // many from the image's edges.
    static constexpr int kMovedSize = 64;
    static constexpr int kMovedMargin = 4;
    // Runs the painter's drawing, which colours pixels within `logical` (the frame's) only,
    // clipped to the rectangles of the clip it reaches.
    void Paint(const CallBounds& logical, const std::function<void()>& draw);
    void Fill(Rgb background);
    // A shape whose fill and outline are kept as the first and second of `shapes`, with the
    // points it is kept by, within `bounds` (of the frame, asked for only where it is laid
    // out), drawn by `draw` with the painter: drawn from what is kept, where it is.
    // The shape's fill and its outline, each as the painter draws it on its own, laid out on
    // an image of `image` pixels within `within`; the fill with an invisible pen as wide as the
    // outline's, so that the engine takes the same way to it.
    RowRanges LayOutFill(
        QSize image, const CallBounds& within, const std::function<void(QPainter&)>& draw) const;
    RowRanges LayOutOutline(
        QSize image, const CallBounds& within, const std::function<void(QPainter&)>& draw) const;
    bool DrawKept(std::pair<KeptRowWork::Shape, KeptRowWork::Shape> shapes,
        std::span<const TPoint> points, const std::function<CallBounds()>& bounds,
        const std::function<void(QPainter&)>& draw);
    bool DrawMoved(std::span<const TPoint> corners, const std::function<CallBounds()>& bounds,
        const std::function<void(QPainter&)>& draw);
    void PaintShape(const CallBounds& bounds, const std::function<void(QPainter&)>& draw);
    // Colours the pixels of the spans (in the order of their rows) within the clip.
    void ApplySpans(const std::vector<Span>& spans, QRgb colour);
    void ApplyKept(std::initializer_list<KeptRowWork::Rows> kept, QPoint offset = {});

    QImage& image_;
    QPainter painter_;
    qreal ratio_;
    QTransform world_; // logical pixels to the image's
    KeptRowWork* kept_;
    PainterTools tools_;
    ClipRects clip_;
};
