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

int ScaledLineWidth(qreal ratio) {
    return std::max(1, static_cast<int>(std::lround(ratio)));
}
