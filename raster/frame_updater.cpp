#include "raster/frame_updater.h"

#include "raster/damage.h"
#include "raster/image_canvas.h"
#include "raster/scaled_canvas.h"

#include <utility>

// Over the last frame, the damage is cleared and drawn again by the calls that reach into it,
// clipped to it: the pixels are those of the whole frame.
// A screen with more pixels than the frame has is drawn whole at its own pixels each time.
QRegion FrameUpdater::Draw(DisplayList frame, QImage& image, bool holdsLast) {
    QRegion changed(image.rect());
    if (image.devicePixelRatio() != 1) {
        ScaledCanvas canvas(image, background_);
        frame.Replay(canvas);
        changed = QRect(QPoint(), image.deviceIndependentSize().toSize());
    } else if (holdsLast && last_) {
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
