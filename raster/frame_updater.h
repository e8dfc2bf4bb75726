#pragma once

#include "platform/canvas.h"
#include "raster/display_list.h"

#include <QImage>
#include <QRegion>
#include <QSize>
#include <optional>

// Keeps the calls of the frame on screen, so that the next frame is told apart from it call by
// call, and the frame can be drawn again wherever the screen needs it.
class FrameUpdater {
public:
    // A frame's pixels start as the background.
    explicit FrameUpdater(Rgb background)
        : background_(background) { }

    // Takes the frame to show, of `size` pixels. Returns where it can differ from the frame
    // taken before: all of it where that one had another size, or where there was none.
    QRegion Take(DisplayList frame, QSize size);
    // Draws the frame taken last into the image (Format_RGB32, its pixel (0, 0) the frame's),
    // within the region, as if drawn whole; the image's pixels beyond it are left as they are.
    // An image with a device pixel ratio other than 1 is drawn whole at its own pixels
    // (ScaledCanvas).
    void Draw(QImage& image, const QRegion& region) const;
    // The frame taken last; null before the first.
    const DisplayList* Shown() const { return shown_ ? &*shown_ : nullptr; }

private:
    Rgb background_;
    std::optional<DisplayList> shown_;
    QSize size_;
};
