#include "raster/frame_drawing.h"

#include "raster/call_bounds.h"
#include "raster/call_shapes.h"
#include "raster/frame_text.h"
#include "raster/pixel_window.h"

#include <QPainter>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Rows enough for every call to be done on them in turn while they stay in the cache, and few
// enough that a shape's preparation for each band costs little beside its pixels.
constexpr int kBandRows = 32;

// A call of the frame that reaches the region, with its box at the screen's pixels.
struct Reaching {
    const DrawCall* call;
    CallBounds box;
    std::optional<CallShape> shape; // none for a label
};

// The labels, set by one painter made when the first is drawn, on the pixels as they are: an
// image marked with a device pixel ratio would have the painter scale them once more.
class Labels {
public:
    Labels(QImage& pixels, qreal ratio)
        : pixels_(
            pixels.bits(), pixels.width(), pixels.height(), pixels.bytesPerLine(), pixels.format())
        , ratio_(ratio) { }

    void Draw(const DrawCall& label, QRect within) {
        if (!painter_) {
            painter_.emplace(&pixels_);
            painter_->setRenderHint(QPainter::Antialiasing, false);
            painter_->setFont(frame_text::Font());
        }
        painter_->setWorldTransform(QTransform());
        painter_->setClipRect(within);
        painter_->setWorldTransform(QTransform::fromScale(ratio_, ratio_));
        painter_->setPen(QColor(label.font.r, label.font.g, label.font.b));
        painter_->drawStaticText(
            QPointF(label.points[0].x, label.points[0].y), frame_text::Layout(label.text, ratio_));
    }

private:
    QImage pixels_;
    qreal ratio_;
    std::optional<QPainter> painter_;
};

bool Meets(const CallBounds& box, std::int64_t left, std::int64_t top, std::int64_t right,
    std::int64_t bottom) {
    return box.left < right && left < box.right && box.top < bottom && top < box.bottom;
}

} // namespace

void DrawFrameRegion(
    const DisplayList& frame, QImage& pixels, qreal ratio, const QRegion& region, Rgb background) {
    const QRegion within = region & pixels.rect();
    if (within.isEmpty())
        return;
    std::vector<Reaching> reaching;
    for (const DrawCall& call : frame.Calls()) {
        const CallBounds box = BoundsOf(call).AtRatio(ratio);
        if (!box.Meets(within))
            continue;
        std::optional<CallShape> shape;
        if (call.kind != DrawCall::Kind::Text)
            shape.emplace(call, ratio);
        reaching.push_back({ &call, box, std::move(shape) });
    }

    Labels labels(pixels, ratio);
    const Paint clear { ToQRgb(background) };
    // A region keeps its rectangles in bands of rows of one height, in order.
    for (auto rect = within.begin(); rect != within.end();) {
        const int top = rect->top(), bottom = rect->bottom() + 1;
        std::vector<std::pair<int, int>> columns;
        for (; rect != within.end() && rect->top() == top && rect->bottom() + 1 == bottom; ++rect)
            columns.emplace_back(rect->left(), rect->right() + 1);
        for (int bandTop = top; bandTop < bottom; bandTop += kBandRows) {
            const int bandBottom = std::min(bandTop + kBandRows, bottom);
            PixelWindow window(pixels, bandTop, bandBottom, columns);
            for (int y = bandTop; y < bandBottom; ++y)
                window.Fill(y, window.Left(), window.Right(), clear);
            for (const Reaching& r : reaching) {
                if (!Meets(r.box, window.Left(), bandTop, window.Right(), bandBottom))
                    continue;
                if (r.shape) {
                    r.shape->Draw(window);
                    continue;
                }
                for (const auto& [left, right] : columns)
                    if (Meets(r.box, left, bandTop, right, bandBottom))
                        labels.Draw(
                            *r.call, QRect(left, bandTop, right - left, bandBottom - bandTop));
            }
        }
    }
}
