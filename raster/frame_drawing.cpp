#include "raster/frame_drawing.h"

#include "raster/call_bounds.h"
#include "raster/call_shapes.h"
#include "raster/damage.h"
#include "raster/device_pixels.h"
#include "raster/frame_text.h"
#include "raster/pixel_window.h"

#include <algorithm>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <variant>
#include <vector>

namespace {

// Rows enough for a band to be shown in few copies, and few enough that every call can be done
// on them in turn while they stay in the cache.
constexpr int kDrawBandRows = 32;
// Columns fewer than this apart in a band are shown as one rectangle.
constexpr int kGapShownWith = 64;

// A label blended into the frame by its coverage of the screen's pixels, which the painter
// sets for the whole label, with the label's box alone deciding where its pixels lie; so each
// band blends in the same pixels of it, whichever of them it holds.
class Label {
public:
    Label(const DrawCall& call, const CallBounds& box, qreal ratio)
        : colour_(ToQRgb(call.font))
        , origin_(int(box.left), int(box.top))
        , coverage_(frame_text::CoverageOf(call.text, ratio,
              QPointF(call.points[0].x * ratio - double(box.left),
                  call.points[0].y * ratio - double(box.top)),
              QSize(int(box.right - box.left), int(box.bottom - box.top)))) { }

    void Draw(PixelWindow& window) const {
        const int top = std::max(window.Top(), origin_.y());
        const int bottom = std::min(window.Bottom(), origin_.y() + coverage_->alpha.height());
        for (int y = top; y < bottom; ++y) {
            const auto [left, right] = coverage_->inked[std::size_t(y - origin_.y())];
            if (left < right)
                window.Blend(y, origin_.x() + left,
                    std::span(coverage_->alpha.constScanLine(y - origin_.y()) + left,
                        std::size_t(right - left)),
                    colour_);
        }
    }

private:
    QRgb colour_;
    QPoint origin_; // of the coverage, at the screen's pixels
    // Shared with the cache, which may drop its own.
    std::shared_ptr<const frame_text::Coverage> coverage_;
};

// A call of the frame that reaches the region, with its box at the screen's pixels.
struct CallToDraw {
    CallBounds box;
    std::variant<CallShape, Label> drawing;

    CallToDraw(const DrawCall& call, const CallBounds& bounds, qreal ratio)
        : box(bounds)
        , drawing(call.kind == DrawCall::Kind::Text
                  ? std::variant<CallShape, Label>(std::in_place_type<Label>, call, bounds, ratio)
                  : std::variant<CallShape, Label>(std::in_place_type<CallShape>, call, ratio)) { }
};

bool Meets(const CallBounds& box, std::int64_t left, std::int64_t top, std::int64_t right,
    std::int64_t bottom) {
    return box.left < right && left < box.right && box.top < bottom && top < box.bottom;
}

using Columns = std::vector<std::pair<int, int>>;

// Calls `band` with the rows and columns of each band of the region, at most kDrawBandRows rows:
// a region keeps its rectangles in bands of rows of one height, in order.
template <class Band> void ForEachBand(const QRegion& region, Band&& band) {
    Columns columns;
    for (auto rect = region.begin(); rect != region.end();) {
        const int top = rect->top(), bottom = rect->bottom() + 1;
        columns.clear();
        for (; rect != region.end() && rect->top() == top && rect->bottom() + 1 == bottom; ++rect)
            columns.emplace_back(rect->left(), rect->right() + 1);
        for (int bandTop = top; bandTop < bottom; bandTop += kDrawBandRows)
            band(bandTop, std::min(bandTop + kDrawBandRows, bottom), columns);
    }
}

} // namespace

struct FrameCache::Shape : CallToDraw {
    using CallToDraw::CallToDraw;
};

// The frames followed, and the first calls of the last of them drawn whole.
struct FrameCache::Base {
    QSize size; // logical pixels
    qreal ratio;
    Rgb background;
    // How many calls the last two frames began with alike: a call is drawn into the image only
    // once two ticks in turn left it as it was, so that a planet moving every other tick (the
    // animation slowed down) is not drawn into it and taken out again each time.
    std::size_t lastAlike = 0;
    std::vector<DrawCall> calls; // those the image holds drawn, the frame's first
    QImage image; // of the frames' device pixels; null until a second frame of their size
};

FrameCache::FrameCache() = default;
FrameCache::~FrameCache() = default;
FrameCache::FrameCache(FrameCache&&) noexcept = default;
FrameCache& FrameCache::operator=(FrameCache&&) noexcept = default;

void FrameCache::Follow(const DisplayList& last, const DisplayList& next, QSize size, qreal ratio,
    Rgb background) noexcept {
    try {
        FollowShapes(last, next);
        FollowBase(last, next, size, ratio, background);
    } catch (...) { // no memory: what is dropped is only drawn again
        shapes_.clear();
        base_.reset();
    }
}

void FrameCache::FollowShapes(const DisplayList& last, const DisplayList& next) {
    const auto& before = last.Calls();
    const auto& now = next.Calls();
    std::vector<std::unique_ptr<Shape>> kept(now.size());
    // The calls both make come in the same order, most of them at the same place: each is
    // looked for from after the last one found, a few calls on.
    constexpr std::size_t kLookAhead = 4;
    std::size_t from = 0;
    for (std::size_t i = 0; i < now.size(); ++i)
        for (std::size_t j = from; j < std::min(before.size(), from + kLookAhead); ++j)
            if (j < shapes_.size() && now[i] == before[j]) {
                kept[i] = std::move(shapes_[j]);
                from = j + 1;
                break;
            }
    shapes_ = std::move(kept);
}

// The calls that reach a region, made ready to draw, and drawn band by band: the first of them
// from the cache's image, where it holds them, and the others over it.
class PreparedFrame {
public:
    PreparedFrame(const DisplayList& frame, qreal ratio, const QRegion& region, Rgb background,
        FrameCache* cache)
        : clear_(ToQRgb(background)) {
        const std::span<const DrawCall> all(frame.Calls());
        if (cache == nullptr) {
            Prepare(all, 0, ratio, region, nullptr);
            return;
        }
        if (cache->ratio_ != ratio || cache->shapes_.size() != all.size()) {
            cache->shapes_.clear();
            cache->shapes_.resize(all.size());
            cache->ratio_ = ratio;
        }
        const FrameCache::Base* base = cache->base_.get();
        std::size_t held = 0;
        if (base != nullptr && !base->image.isNull() && base->ratio == ratio
            && base->background == background && base->image.rect().contains(region.boundingRect())
            && base->calls.size() <= all.size()
            && std::equal(base->calls.begin(), base->calls.end(), all.begin())) {
            held = base->calls.size();
            base_ = &base->image;
        }
        Prepare(all, held, ratio, region, &cache->shapes_);
    }

    // The calls from `from` on, over pixels that hold the first `from` drawn, or cleared first
    // where that is none; with shapes kept for them by their order where given.
    PreparedFrame(std::span<const DrawCall> calls, std::size_t from, qreal ratio,
        const QRegion& region, Rgb background,
        std::vector<std::unique_ptr<FrameCache::Shape>>* shapes)
        : clear_(ToQRgb(background))
        , over_(from > 0) {
        Prepare(calls, from, ratio, region, shapes);
    }

    // The band's pixels, in `pixels`, which holds the frame's from `origin` on.
    void Draw(QImage& pixels, QPoint origin, int top, int bottom, const Columns& columns) const {
        PixelWindow window(pixels, origin, top, bottom, columns);
        if (base_ != nullptr)
            window.Copy(*base_);
        else if (!over_)
            window.Clear(clear_);
        for (const CallToDraw* r : calls_)
            if (Meets(r->box, window.Left(), top, window.Right(), bottom))
                std::visit([&](const auto& drawing) { drawing.Draw(window); }, r->drawing);
    }

private:
    // The calls from `from` on that reach the region.
    void Prepare(std::span<const DrawCall> all, std::size_t from, qreal ratio,
        const QRegion& region, std::vector<std::unique_ptr<FrameCache::Shape>>* shapes) {
        for (std::size_t i = from; i < all.size(); ++i) {
            const DrawCall& call = all[i];
            const CallBounds box = BoundsOf(call).AtRatio(ratio);
            if (!box.Meets(region))
                continue;
            if (shapes == nullptr) {
                made_.push_back(std::make_unique<CallToDraw>(call, box, ratio));
                calls_.push_back(made_.back().get());
                continue;
            }
            std::unique_ptr<FrameCache::Shape>& shape = (*shapes)[i];
            if (!shape)
                shape = std::make_unique<FrameCache::Shape>(call, box, ratio);
            calls_.push_back(shape.get());
        }
    }

    std::vector<const CallToDraw*> calls_;
    std::vector<std::unique_ptr<CallToDraw>> made_; // for this drawing alone
    QRgb clear_;
    const QImage* base_ = nullptr; // the first calls drawn, where the frame is drawn over them
    bool over_ = false; // the first calls are drawn where the frame is drawn already
};

void FrameCache::FollowBase(
    const DisplayList& last, const DisplayList& next, QSize size, qreal ratio, Rgb background) {
    if (!base_ || base_->size != size || base_->ratio != ratio
        || !(base_->background == background)) {
        base_ = std::make_unique<Base>(Base { size, ratio, background, 0, {}, {} });
        return;
    }
    const auto& before = last.Calls();
    const std::span<const DrawCall> now(next.Calls());
    const std::size_t alike = std::size_t(
        std::mismatch(before.begin(), before.end(), now.begin(), now.end()).first - before.begin());
    if (alike == before.size() && alike == now.size())
        return; // the same frame again
    const std::span<const DrawCall> kept = now.first(std::min(alike, base_->lastAlike));
    base_->lastAlike = alike;
    auto* shapes = ratio_ == ratio && shapes_.size() == now.size() ? &shapes_ : nullptr;
    const auto draw = [&](const QRegion& region, std::size_t from) {
        const PreparedFrame prepared(kept, from, ratio, region, background, shapes);
        ForEachBand(region, [&](int top, int bottom, const Columns& columns) {
            prepared.Draw(base_->image, QPoint(), top, bottom, columns);
        });
    };
    const std::size_t held = base_->calls.size();
    if (base_->image.isNull()) {
        base_->image = QImage(DeviceSize(size, ratio), QImage::Format_RGB32);
        if (base_->image.isNull())
            return; // none kept
        draw(base_->image.rect(), 0);
    } else if (held <= kept.size()
        && std::equal(base_->calls.begin(), base_->calls.end(), kept.begin())) {
        // Calls added over those drawn: only they are drawn, over them.
        if (held == kept.size())
            return;
        draw(Damage(base_->calls, kept, size, ratio) & base_->image.rect(), held);
    } else {
        draw(Damage(base_->calls, kept, size, ratio) & base_->image.rect(), 0);
    }
    base_->calls.assign(kept.begin(), kept.end());
}

void DrawFrameRegion(const DisplayList& frame, QImage& pixels, qreal ratio, const QRegion& region,
    Rgb background, FrameCache* cache) {
    const QRegion within = region & pixels.rect();
    if (within.isEmpty())
        return;
    const PreparedFrame prepared(frame, ratio, within, background, cache);
    ForEachBand(within, [&](int top, int bottom, const Columns& columns) {
        prepared.Draw(pixels, QPoint(), top, bottom, columns);
    });
}

void DrawFrameBands(const DisplayList& frame, qreal ratio, const QRegion& region, Rgb background,
    const std::function<void(const QImage& band, QPoint area, const QRect& rect)>& show,
    FrameCache* cache) {
    if (region.isEmpty())
        return;
    const PreparedFrame prepared(frame, ratio, region, background, cache);
    const QRect around = region.boundingRect();
    // The region coarsened to blocks of kDrawBandRows rows, each the rows and columns of the
    // rectangles in it, with columns a little apart joined, gap and all: each copy into the
    // window's buffer costs more than drawing the few pixels more.
    struct Block {
        int top, bottom;
        Columns columns;
    };
    std::vector<Block> blocks;
    for (const QRect& r : region) {
        for (int top = r.top(); top <= r.bottom();) {
            const int index = (top - around.top()) / kDrawBandRows;
            const int bottom = std::min(r.bottom() + 1, around.top() + (index + 1) * kDrawBandRows);
            if (blocks.size() <= std::size_t(index))
                blocks.resize(std::size_t(index) + 1, { 0, 0, {} });
            Block& block = blocks[std::size_t(index)];
            if (block.columns.empty())
                block.top = top, block.bottom = bottom;
            block.top = std::min(block.top, top);
            block.bottom = std::max(block.bottom, bottom);
            block.columns.emplace_back(r.left(), r.right() + 1);
            top = bottom;
        }
    }
    int widest = 0;
    for (Block& block : blocks) {
        if (block.columns.empty())
            continue;
        std::sort(block.columns.begin(), block.columns.end());
        Columns joined;
        for (const auto& range : block.columns)
            if (!joined.empty() && range.first - joined.back().second < kGapShownWith)
                joined.back().second = std::max(joined.back().second, range.second);
            else
                joined.push_back(range);
        block.columns = std::move(joined);
        widest = std::max(widest, block.columns.back().second - block.columns.front().first);
    }
    // As wide as the widest block rather than the region: a slanted line's blocks are narrow,
    // and an image that small comes from memory already in use instead of pages new each tick.
    QImage pixels(widest, std::min(around.height(), kDrawBandRows), QImage::Format_RGB32);
    if (pixels.isNull())
        throw std::bad_alloc();
    for (const Block& block : blocks) {
        if (block.columns.empty())
            continue;
        const QPoint origin(block.columns.front().first, block.top);
        prepared.Draw(pixels, origin, block.top, block.bottom, block.columns);
        for (const auto& [left, right] : block.columns)
            show(pixels, origin, QRect(left, block.top, right - left, block.bottom - block.top));
    }
}
