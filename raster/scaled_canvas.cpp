#include "raster/scaled_canvas.h"

#include "raster/call_bounds.h"
#include "raster/cosmetic_stroke.h"
#include "raster/device_pixels.h"
#include "raster/frame_text.h"
#include "raster/painted_layout.h"
#include "raster/scan_converter.h"
#include "raster/stroked_outline.h"
#include "raster/wide_line.h"

#include <QPolygonF>
#include <algorithm>

ScaledCanvas::ScaledCanvas(
    QImage& image, qreal ratio, std::optional<Rgb> background, KeptRowWork* kept)
    : image_(image)
    , painter_(&image)
    , ratio_(ratio)
    , world_(QTransform::fromScale(ratio, ratio))
    , kept_(kept)
    , tools_(painter_, ScaledLineWidth(ratio), ratio)
    , clip_(image.rect()) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setFont(frame_text::Font());
    if (background)
        Fill(*background);
    painter_.setWorldTransform(world_);
}

void ScaledCanvas::ClipTo(const QRegion& clip, Rgb background) {
    clip_.Set(clip);
    painter_.setWorldTransform(QTransform());
    painter_.setClipping(false);
    Fill(background);
    painter_.setWorldTransform(world_);
}

// The raster engine steps a shape's edges only along the rows of its clip's bounding box, from
// where they enter it: so a shape clipped to a few rectangles costs what their rows take. But
// it also cuts the edges at the box's left and right sides, which can move a pixel next to
// them; so the clip spans the image's whole width, by a pixel at each end of its first row,
// whose colours are put back afterwards. (A wide line it would cut at every side; Line() steps
// those itself.) A shape is drawn once for each row of the clip's rectangles it reaches: the
// engine hands a shape's pixels to a pool of threads once they make a hundred runs, which
// costs more in waking the threads than it saves at these sizes.
void ScaledCanvas::Paint(const CallBounds& logical, const std::function<void()>& draw) {
    if (!clip_.Clipped()) {
        draw();
        return;
    }
    const CallBounds device = logical.AtRatio(ratio_);
    const std::vector<QRect>& reached = clip_.Reached(device);
    // A shape of a few rows (a planet, a label) makes too few runs to be shared out: drawn once.
    const bool few = device.bottom - device.top <= kFewRows;
    // In the order a region keeps them, the rectangles make a region as they are, a band of
    // rows after another.
    for (std::size_t first = 0; first < reached.size();) {
        std::size_t last = first + 1;
        while (last < reached.size() && (few || reached[last].top() == reached[first].top()))
            ++last;
        QRegion part;
        part.setRects(&reached[first], static_cast<int>(last - first));
        const QPoint ends[]
            = { QPoint(0, reached[first].top()), QPoint(image_.width() - 1, reached[first].top()) };
        const QRgb kept[] = { image_.pixel(ends[0]), image_.pixel(ends[1]) };
        painter_.setWorldTransform(QTransform());
        painter_.setClipRegion(part + QRect(ends[0], QSize(1, 1)) + QRect(ends[1], QSize(1, 1)));
        painter_.setWorldTransform(world_);
        draw();
        for (int i = 0; i < 2; ++i)
            if (!part.contains(ends[i]))
                image_.setPixel(ends[i], kept[i]);
        first = last;
    }
}

void ScaledCanvas::Fill(Rgb background) {
    uchar* const bits = image_.bits();
    const qsizetype bytesPerLine = image_.bytesPerLine();
    for (const QRect& r : clip_.All())
        for (int y = r.top(); y <= r.bottom(); ++y)
            FillPixels(reinterpret_cast<QRgb*>(bits + y * bytesPerLine) + r.left(), r.width(),
                ToQRgb(background));
}

// Positions are pixel centres of the logical frame, where its one-pixel lines run. A line is
// stepped here as the raster engine steps it: one wider than a device pixel as its rasterizer
// (which would cut it at its clip, wide_line.h), a one-pixel one as its cosmetic stroker
// (cosmetic_stroke.h), so that it costs its length once, not once for each part of the clip.
void ScaledCanvas::Line(TPoint from, TPoint to) {
    const QLineF line(QPointF(from.x + 0.5, from.y + 0.5), QPointF(to.x + 0.5, to.y + 0.5));
    const int width = ScaledLineWidth(ratio_);
    const auto spans = [&] {
        if (width > 1)
            return WideLineSpans(world_.map(line), width, image_.size());
        CosmeticStroke stroke(image_.size());
        stroke.Line(world_.map(line.p1()), world_.map(line.p2()));
        return stroke.Spans();
    };
    const QRgb colour = ToQRgb(state_.pen);
    // A line drawn frame after frame (an axis, which each tick's damage crosses) is stepped
    // once and kept; stepped again at each tick it would cost its whole length for the few
    // rows of it the damage holds.
    if (kept_ != nullptr) {
        const KeptRowWork::Rows rows = kept_->FindDrawnAgain(
            { KeptRowWork::Shape::Line, { from, to }, colour, width, image_.size(), ratio_ },
            [&] { return Bucket(spans(), colour); });
        if (rows) {
            ApplyKept({ rows });
            return;
        }
    }
    ApplySpans(spans(), colour);
}

void ScaledCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const TPoint corners[] = { { x1, y1 }, { x2, y2 } };
    const QRectF rect(x1 + 0.5, y1 + 0.5, double(x2) - x1 - 1, double(y2) - y1 - 1);
    // The box takes a walk along the outline; a kept ellipse needs none.
    std::optional<CallBounds> box;
    const auto bounds = [&] {
        if (!box)
            box = EllipseBounds(x1, y1, x2, y2);
        return *box;
    };
    const auto draw = [&](QPainter& painter) { painter.drawEllipse(rect); };
    if (!DrawKept(
            { KeptRowWork::Shape::PaintedEllipseFill, KeptRowWork::Shape::PaintedEllipseOutline },
            corners, bounds, draw)
        && !DrawMoved(corners, bounds, draw))
        PaintShape(bounds(), draw);
}

void ScaledCanvas::PaintShape(
    const CallBounds& bounds, const std::function<void(QPainter&)>& draw) {
    tools_.UsePen(state_.pen);
    tools_.UseBrush(state_.brushStyle, state_.brush);
    Paint(bounds, [&] { draw(painter_); });
}

// A polygon (a sector) is stepped as the raster engine steps it (scan_converter.h): its fill,
// and its outline, stroked once into a path as the engine strokes it, on the clip's rows only;
// a one-pixel outline as its cosmetic stroker steps it (cosmetic_stroke.h). One drawn the
// frame before too (a complete sector) is laid out whole and kept. A polygon beyond the
// engine's coordinates is the painter's.
void ScaledCanvas::Polygon(std::span<const TPoint> points) {
    if (points.empty())
        return;
    QPolygonF corners;
    corners.reserve(static_cast<qsizetype>(points.size()));
    for (const TPoint p : points)
        corners << QPointF(p.x + 0.5, p.y + 0.5);
    const CallBounds bounds = PointsBounds(points, kLineSlack);
    const QPolygonF device = world_.map(corners);
    const int width = ScaledLineWidth(ratio_);
    const BrushStyle style = state_.brushStyle;
    const Rgb brush = state_.brush, pen = state_.pen;

    const QPolygonF contour[] = { device };
    const auto fill = [&](int top, int bottom) -> std::optional<std::vector<Span>> {
        if (style == BrushStyle::Clear)
            return std::vector<Span>();
        auto inside = ScanConvert(contour, Qt::OddEvenFill, image_.size(), top, bottom);
        if (!inside || style == BrushStyle::Solid)
            return inside;
        // On the hatch's lines: each `side` pixels along a row, a line `width` pixels wide.
        const int side = std::max(8, static_cast<int>(std::lround(8 * ratio_)));
        std::vector<Span> hatch;
        for (const Span& span : *inside) {
            const int phase = ((span.from + span.y + 1) % side + side) % side;
            for (int start = span.from - phase; start < span.to; start += side) {
                const int from = std::max(start, span.from), to = std::min(start + width, span.to);
                if (from < to)
                    hatch.push_back({ span.y, from, to });
            }
        }
        return hatch;
    };
    std::optional<QList<QPolygonF>> stroke; // made once, where it is needed
    const auto outline = [&](int top, int bottom) -> std::optional<std::vector<Span>> {
        if (width == 1) {
            CosmeticStroke outline(image_.size());
            outline.Outline(device);
            return outline.Spans();
        }
        if (!stroke)
            stroke = StrokedOutline(device, width).toSubpathPolygons();
        return ScanConvert(*stroke, Qt::WindingFill, image_.size(), top, bottom);
    };
    // The outline reaches a pen's width past the corners, and a miter twice that.
    if (!WithinScanRange(device, 2 * width)) {
        PaintShape(
            bounds, [&](QPainter& painter) { painter.drawPolygon(corners, Qt::OddEvenFill); });
        return;
    }

    const std::vector<TPoint> key(points.begin(), points.end());
    const auto whole = [&](const auto& spans, Rgb colour) {
        return
            [&spans, colour, this] { return Bucket(*spans(0, image_.height()), ToQRgb(colour)); };
    };
    KeptRowWork::Rows keptFill, keptOutline;
    if (kept_ != nullptr) {
        keptFill = kept_->FindDrawnAgain({ KeptRowWork::Shape::PolygonFill, key, ToQRgb(brush),
                                             int(style), image_.size(), ratio_ },
            whole(fill, brush));
        keptOutline = kept_->FindDrawnAgain(
            { KeptRowWork::Shape::PolygonOutline, key, ToQRgb(pen), 0, image_.size(), ratio_ },
            whole(outline, pen));
    }
    if (keptFill && keptOutline) {
        ApplyKept({ keptFill, keptOutline });
        return;
    }
    const CallBounds reach = bounds.AtRatio(ratio_);
    int top = image_.height(), bottom = 0;
    for (const QRect& r : clip_.Reached(reach)) {
        top = std::min(top, r.top());
        bottom = std::max(bottom, r.top() + r.height());
    }
    if (top >= bottom)
        return;
    ApplySpans(*fill(top, bottom), ToQRgb(brush));
    ApplySpans(*outline(top, bottom), ToQRgb(pen));
}

void ScaledCanvas::ApplySpans(const std::vector<Span>& spans, QRgb colour) {
    uchar* const bits = image_.bits();
    const qsizetype bytesPerLine = image_.bytesPerLine();
    const auto byRow = [](const Span& span, int y) { return span.y < y; };
    for (const QRect& r : clip_.All()) {
        const int right = r.left() + r.width(), bottom = r.top() + r.height();
        for (auto span = std::lower_bound(spans.begin(), spans.end(), r.top(), byRow);
             span != spans.end() && span->y < bottom; ++span) {
            const int left = std::max(span->from, r.left()), end = std::min(span->to, right);
            if (left < end)
                FillPixels(reinterpret_cast<QRgb*>(bits + span->y * bytesPerLine) + left,
                    end - left, colour);
        }
    }
}

void ScaledCanvas::ApplyKept(std::initializer_list<KeptRowWork::Rows> kept, QPoint offset) {
    for (const QRect& r : clip_.All())
        for (const KeptRowWork::Rows& rows : kept)
            if (rows)
                ApplyRowRanges(*rows, image_.bits(), image_.bytesPerLine(), r.left(), r.top(),
                    r.left() + r.width(), r.top() + r.height(), offset);
}

RowRanges ScaledCanvas::LayOutFill(
    QSize image, const CallBounds& within, const std::function<void(QPainter&)>& draw) const {
    const int width = ScaledLineWidth(ratio_);
    return LayOutPainted(image, ratio_, within, ToQRgb(state_.brush), [&](QPainter& painter) {
        QPen invisible(Qt::transparent, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        invisible.setCosmetic(true);
        painter.setPen(invisible);
        PainterTools(painter, width, ratio_).UseBrush(state_.brushStyle, state_.brush);
        draw(painter);
    });
}

RowRanges ScaledCanvas::LayOutOutline(
    QSize image, const CallBounds& within, const std::function<void(QPainter&)>& draw) const {
    return LayOutPainted(image, ratio_, within, ToQRgb(state_.pen), [&](QPainter& painter) {
        PainterTools(painter, ScaledLineWidth(ratio_), ratio_).UsePen(state_.pen);
        draw(painter);
    });
}

// A shape kept from the frames before is its kept fill and outline, done as row work. Where it
// is not kept, but was drawn the frame before too (an orbit, the Sun), its
// fill and its outline are laid out by the painter each on its own, as the engine draws them
// (painted_layout.h), and kept; its fill is laid out with an invisible pen as wide as the
// outline's, so that the engine takes the same way to it. False where the shape is not kept:
// the caller draws it.
bool ScaledCanvas::DrawKept(std::pair<KeptRowWork::Shape, KeptRowWork::Shape> shapes,
    std::span<const TPoint> points, const std::function<CallBounds()>& bounds,
    const std::function<void(QPainter&)>& draw) {
    const bool filled = state_.brushStyle != BrushStyle::Clear;
    const std::vector<TPoint> corners(points.begin(), points.end());
    KeptRowWork::Rows fill, outline;
    if (kept_ != nullptr) {
        const BrushStyle style = state_.brushStyle;
        const Rgb brush = state_.brush, pen = state_.pen;
        if (filled)
            fill = kept_->FindDrawnAgain(
                { shapes.first, corners, ToQRgb(brush), int(style), image_.size(), ratio_ },
                [&] { return LayOutFill(image_.size(), bounds().AtRatio(ratio_), draw); });
        outline = kept_->FindDrawnAgain(
            { shapes.second, corners, ToQRgb(pen), 0, image_.size(), ratio_ },
            [&] { return LayOutOutline(image_.size(), bounds().AtRatio(ratio_), draw); });
    }
    if (outline && (fill || !filled)) {
        ApplyKept({ fill, outline });
        return true;
    }
    return false;
}

// A small ellipse that moves from frame to frame (the planet) colours the same pixels wherever
// it lies, shifted by the whole pixels of the image it moved: the engine steps a shape in
// fixed point from its corners, and a shift by whole pixels shifts those exactly. So it is
// laid out once for each place it can take within a pixel of the image, at a place of its own
// away from the image's edges, and shifted to where it is. Only where it lies away from the
// edges itself, which the engine would cut it at; and not hatched, since a hatch lies still
// while the shape moves.
bool ScaledCanvas::DrawMoved(std::span<const TPoint> corners,
    const std::function<CallBounds()>& bounds, const std::function<void(QPainter&)>& draw) {
    const int period = WholePixelPeriod(ratio_);
    if (kept_ == nullptr || period == 0 || state_.brushStyle == BrushStyle::BDiagonal)
        return false;
    const CallBounds device = bounds().AtRatio(ratio_);
    if (device.right - device.left > kMovedSize || device.bottom - device.top > kMovedSize
        || device.left < kMovedMargin || device.top < kMovedMargin
        || device.right > image_.width() - kMovedMargin
        || device.bottom > image_.height() - kMovedMargin)
        return false;
    // Its own place: where the device pixels lie as they lie where it is, a whole number of
    // periods from the image's top-left corner, clear of the edges.
    const auto placeOf = [&](std::int64_t logical) {
        const std::int64_t periods = (kMovedMargin + 2 * kMovedSize) / period + 1;
        return ((logical % period) + period) % period + periods * period;
    };
    const std::int64_t left = std::min(corners[0].x, corners[1].x);
    const std::int64_t top = std::min(corners[0].y, corners[1].y);
    const std::int64_t shiftX = left - placeOf(left), shiftY = top - placeOf(top);
    const QPoint offset(int(std::lround(shiftX * ratio_)), int(std::lround(shiftY * ratio_)));
    const CallBounds placed { device.left - offset.x(), device.top - offset.y(),
        device.right - offset.x(), device.bottom - offset.y() };
    // Laid out on an image just large enough: clear of its edges as the shape is of the
    // frame's, nothing cuts it on either.
    const QSize image(int(placed.right) + kMovedMargin, int(placed.bottom) + kMovedMargin);
    std::vector<TPoint> key;
    for (const TPoint p : corners)
        key.push_back({ std::int32_t(p.x - shiftX), std::int32_t(p.y - shiftY) });
    const auto drawPlaced = [&](QPainter& painter) {
        painter.translate(double(-shiftX), double(-shiftY));
        draw(painter);
    };
    const BrushStyle style = state_.brushStyle;
    const Rgb brush = state_.brush, pen = state_.pen;
    KeptRowWork::Rows fill;
    if (style != BrushStyle::Clear)
        fill = kept_->FindMoved({ KeptRowWork::Shape::PaintedEllipseFill, key, ToQRgb(brush),
                                    int(style), image, ratio_ },
            [&] { return LayOutFill(image, placed, drawPlaced); });
    const KeptRowWork::Rows outline = kept_->FindMoved(
        { KeptRowWork::Shape::PaintedEllipseOutline, key, ToQRgb(pen), 0, image, ratio_ },
        [&] { return LayOutOutline(image, placed, drawPlaced); });
    ApplyKept({ fill, outline }, offset);
    return true;
}

void ScaledCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
    tools_.UsePen(state_.font);
    const QStaticText& layout = frame_text::Layout(text, ratio_);
    Paint(TextBounds(x, y, text), [&] { painter_.drawStaticText(QPointF(x, y), layout); });
}

std::int32_t ScaledCanvas::TextWidth(std::string_view text) {
    return frame_text::Width(text);
}
