#include "raster/frame_updater.h"

#include "raster/damage.h"
#include "raster/image_canvas.h"

#include <utility>

QRegion FrameUpdater::Draw(DisplayList frame, QImage& image, bool holdsLast) {
    QRegion changed(image.rect());
    if (holdsLast && last_)
        changed = Damage(*last_, frame, image.size());
    {
        ImageCanvas canvas(image, background_);
        frame.Replay(canvas);
    }
    last_ = std::move(frame);
    return changed;
}
