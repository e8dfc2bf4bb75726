#pragma once

#include <QRegion>

// The device pixels that the logical region covers on a screen of `ratio` device pixels to a
// pixel, as Qt clips a widget's painting to it: each rectangle's corners mapped (a logical edge
// at x lies at the device edge qRound(x × ratio)), not its corner and its size, so that
// neighbouring rectangles stay neighbours.
inline QRegion DeviceRegion(const QRegion& logical, qreal ratio) {
    if (ratio == 1)
        return logical;
    const auto device = [ratio](int logical) { return qRound(logical * ratio); };
    QRegion region;
    for (const QRect& r : logical)
        region += QRect(QPoint(device(r.left()), device(r.top())),
            QPoint(device(r.left() + r.width()) - 1, device(r.top() + r.height()) - 1));
    return region;
}
