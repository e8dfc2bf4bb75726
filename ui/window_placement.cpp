#include "ui/window_placement.h"

#include <algorithm>

namespace {

// Along one axis: the client's extent and the frame's start, centred where it fits.
struct Span {
    int start, extent;
};

Span Place(int availableStart, int availableExtent, int designed, int before, int after) {
    const int extent = std::max(0, std::min(designed, availableExtent - before - after));
    const int outer = extent + before + after;
    const int frameStart = availableStart + std::max(0, (availableExtent - outer) / 2);
    return { frameStart + before, extent };
}

} // namespace

QRect PlaceWindow(QRect available, QSize designedClient, QMargins frame) {
    const Span x = Place(
        available.x(), available.width(), designedClient.width(), frame.left(), frame.right());
    const Span y = Place(
        available.y(), available.height(), designedClient.height(), frame.top(), frame.bottom());
    return QRect(x.start, y.start, x.extent, y.extent);
}
