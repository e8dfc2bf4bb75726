#include "raster/frame_updater.h"

#include "raster/damage.h"
#include "raster/image_canvas.h"
#include "raster/scaled_canvas.h"

#include <utility>

QRegion FrameUpdater::Take(DisplayList frame, QSize size) {
    const QRegion changed
        = shown_ && size == size_ ? Damage(*shown_, frame, size) : QRegion(QRect(QPoint(), size));
    shown_ = std::move(frame);
    size_ = size;
    return changed;
}

// The region is cleared and drawn again by the calls that reach into it, clipped to it: the
// pixels are those of the whole frame. A screen with more pixels than the frame has is drawn
// whole at its own pixels each time.
void FrameUpdater::Draw(QImage& image, const QRegion& region) const {
    if (!shown_)
        return;
    if (image.devicePixelRatio() != 1) {
        ScaledCanvas canvas(image, background_);
        shown_->Replay(canvas);
        return;
    }
    ImageCanvas canvas(image);
    canvas.ClipTo(region, background_);
    shown_->Replay(canvas, region);
}
