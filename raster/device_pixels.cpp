#include "raster/device_pixels.h"

#include <algorithm>
#include <cmath>

namespace {

int ToDevice(int logical, qreal ratio) {
    return qRound(logical * ratio);
}

} // namespace

QSize DeviceSize(QSize logical, qreal ratio) {
    return QSize(ToDevice(logical.width(), ratio), ToDevice(logical.height(), ratio));
}

// Each rectangle's corners are mapped, not its corner and its size, as Qt maps a paint's region:
// so neighbouring rectangles stay neighbours.
QRegion DeviceRegion(const QRegion& logical, qreal ratio) {
    if (ratio == 1)
        return logical;
    QRegion device;
    for (const QRect& r : logical)
        device += QRect(QPoint(ToDevice(r.left(), ratio), ToDevice(r.top(), ratio)),
            QPoint(ToDevice(r.left() + r.width(), ratio) - 1,
                ToDevice(r.top() + r.height(), ratio) - 1));
    return device;
}

int ScaledLineWidth(qreal ratio) {
    return std::max(1, static_cast<int>(std::lround(ratio)));
}
