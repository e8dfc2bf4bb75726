#include "raster/frame_updater.h"

#include "raster/damage.h"
#include "raster/image_canvas.h"

#include <utility>

// Over the last frame, the damage is cleared and drawn again by the calls that reach into it,
// clipped to it: the pixels are those of the whole frame.
QRegion FrameUpdater::Draw(DisplayList frame, QImage& image, bool holdsLast) {
    QRegion changed(image.rect());
    if (holdsLast && last_) {
        changed = Damage(*last_, frame, image.size());
        ImageCanvas canvas(image);
        canvas.ClipTo(changed, background_);
        frame.Replay(canvas, changed);
    } else {
        ImageCanvas canvas(image, background_);
        frame.Replay(canvas);
    }
    last_ = std::move(frame);
    return changed;
}
