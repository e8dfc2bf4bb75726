#pragma once

#include "platform/canvas.h"
#include "raster/display_list.h"

#include <QImage>
#include <QRegion>
#include <optional>

// Keeps the calls of the frame last drawn into an image, so that the next frame into the same
// image is told apart from it call by call, and only what changed needs to reach the screen.
class FrameUpdater {
public:
    // Each frame starts from an image cleared to the background.
    explicit FrameUpdater(Rgb background)
        : background_(background) { }

    // Draws the frame into the image (Format_RGB32), which holds the last frame drawn here
    // where `holdsLast` is true. Returns the pixels that changed: all of them where the image
    // held no frame of this updater's. An image with a device pixel ratio other than 1 is
    // drawn whole at its own pixels (ScaledCanvas); what changed is then given in logical
    // pixels, its whole logical area.
    QRegion Draw(DisplayList frame, QImage& image, bool holdsLast);

private:
    Rgb background_;
    std::optional<DisplayList> last_;
};
