#include "raster/wide_line.h"

#include <QRect>
#include <QRectF>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// The engine's 16.16 fixed point, in 64 bits.
using Fixed = std::int64_t;
constexpr Fixed kFixedOne = 65536;

int FixedToInt(Fixed v) {
    return static_cast<int>(v >> 16);
}

bool Same26Dot6(qreal p1, qreal p2) {
    return int((p2 - p1) * 64.) == 0;
}

QPointF SnapTo26Dot6(const QPointF& p) {
    return QPointF(
        std::floor(p.x() * 64) * (1 / qreal(64)), std::floor(p.y() * 64) * (1 / qreal(64)));
}

qreal SafeDivide(qreal x, qreal y) {
    if (y == 0)
        return x > 0 ? 1e20 : -1e20;
    return x / y;
}

Fixed SafeToFixed(qreal x) {
    const qreal tmp = x * kFixedOne;
    if (tmp > qreal(INT_MAX) * kFixedOne)
        return Fixed(INT_MAX) * kFixedOne;
    if (tmp < qreal(INT_MIN) * kFixedOne)
        return Fixed(INT_MIN) * kFixedOne;
    return Fixed(tmp);
}

// True where the whole line lies outside the clip; else the ends are brought onto it.
bool ClipLine(QPointF& p1, QPointF& p2, const QRectF& clip) {
    qreal& x1 = p1.rx();
    qreal& y1 = p1.ry();
    qreal& x2 = p2.rx();
    qreal& y2 = p2.ry();
    if (!qIsFinite(x1) || !qIsFinite(y1) || !qIsFinite(x2) || !qIsFinite(y2))
        return true;
    const qreal xmin = clip.left(), xmax = clip.right();
    const qreal ymin = clip.top(), ymax = clip.bottom();
    if (x1 < xmin) {
        if (x2 <= xmin)
            return true;
        y1 += (y2 - y1) / (x2 - x1) * (xmin - x1);
        x1 = xmin;
    } else if (x1 > xmax) {
        if (x2 >= xmax)
            return true;
        y1 += (y2 - y1) / (x2 - x1) * (xmax - x1);
        x1 = xmax;
    }
    if (x2 < xmin) {
        y2 += (y2 - y1) / (x2 - x1) * (xmin - x2);
        x2 = xmin;
    } else if (x2 > xmax) {
        y2 += (y2 - y1) / (x2 - x1) * (xmax - x2);
        x2 = xmax;
    }
    if (y1 < ymin) {
        if (y2 <= ymin)
            return true;
        x1 += (x2 - x1) / (y2 - y1) * (ymin - y1);
        y1 = ymin;
    } else if (y1 > ymax) {
        if (y2 >= ymax)
            return true;
        x1 += (x2 - x1) / (y2 - y1) * (ymax - y1);
        y1 = ymax;
    }
    if (y2 < ymin) {
        x2 += (x2 - x1) / (y2 - y1) * (ymin - y2);
        y2 = ymin;
    } else if (y2 > ymax) {
        x2 += (x2 - x1) / (y2 - y1) * (ymax - y2);
        y2 = ymax;
    }
    return false;
}

} // namespace

std::vector<Span> WideLineSpans(QLineF line, qreal penWidth, QSize image) {
    std::vector<Span> spans;
    const QPointF a = line.p1(), b = line.p2();
    if (a == b)
        return spans;
    qreal width = penWidth / line.length(); // relative to the line's length
    const QRect clipRect(QPoint(0, 0), image);
    if (!(width > 0.0) || clipRect.isEmpty())
        return spans;

    QPointF pa = a, pb = b;
    const QPointF offs = QPointF(qAbs(b.y() - a.y()), qAbs(b.x() - a.x())) * width * 0.5;
    const QRectF clip(clipRect.topLeft() - offs, clipRect.bottomRight() + QPoint(1, 1) + offs);
    if (ClipLine(pa, pb, clip))
        return spans;
    {
        const QPointF d0 = a - b;
        const qreal w0 = d0.x() * d0.x() + d0.y() * d0.y();
        const QPointF d = pa - pb;
        const qreal w = d.x() * d.x() + d.y() * d.y();
        if (w == 0)
            return spans;
        width *= qSqrt(w0 / w);
    }
    const auto add = [&](int x, int length, int y) { spans.push_back({ y, x, x + length }); };

    if (Same26Dot6(pa.y(), pb.y())) { // flat: the same as a steep one across it
        const qreal x = (pa.x() + pb.x()) * 0.5f;
        const qreal dx = qAbs(pb.x() - pa.x()) * 0.5f;
        const qreal y = pa.y();
        const qreal dy = width * dx;
        pa = QPointF(x, y - dy);
        pb = QPointF(x, y + dy);
        width = 1 / width;
    }

    if (Same26Dot6(pa.x(), pb.x())) { // steep: a rectangle
        if (pa.y() > pb.y())
            std::swap(pa, pb);
        const qreal dy = pb.y() - pa.y();
        const qreal halfWidth = 0.5f * width * dy;
        qreal left = pa.x() - halfWidth;
        qreal right = pa.x() + halfWidth;
        left = qBound(qreal(clipRect.left()), left, qreal(clipRect.right() + 1));
        right = qBound(qreal(clipRect.left()), right, qreal(clipRect.right() + 1));
        pa.ry() = qBound(qreal(clipRect.top()), pa.y(), qreal(clipRect.bottom() + 1));
        pb.ry() = qBound(qreal(clipRect.top()), pb.y(), qreal(clipRect.bottom() + 1));
        if (Same26Dot6(left, right) || Same26Dot6(pa.y(), pb.y()))
            return spans;
        const int iTop = int(pa.y() + 0.5f);
        const int iBottom = pb.y() < 0.5f ? -1 : int(pb.y() - 0.5f);
        const int iLeft = int(left + 0.5f);
        const int iRight = right < 0.5f ? -1 : int(right - 0.5f);
        const int iWidth = iRight - iLeft + 1;
        for (int y = iTop; y <= iBottom; ++y)
            add(iLeft, iWidth, y);
        return spans;
    }

    // Slanted: a parallelogram from its top corner down to its bottom one, between its left and
    // right edges, in up to four segments of rows.
    if (pa.y() > pb.y())
        std::swap(pa, pb);
    QPointF delta = pb - pa;
    delta *= 0.5f * width;
    const QPointF perp(delta.y(), -delta.x());
    QPointF top, left, right, bottom;
    if (pa.x() < pb.x()) {
        top = pa + perp;
        left = pa - perp;
        right = pb + perp;
        bottom = pb - perp;
    } else {
        top = pa - perp;
        left = pb - perp;
        right = pa + perp;
        bottom = pb + perp;
    }
    top = SnapTo26Dot6(top);
    bottom = SnapTo26Dot6(bottom);
    left = SnapTo26Dot6(left);
    right = SnapTo26Dot6(right);

    const QPointF topLeftEdge = left - top;
    const QPointF topRightEdge = right - top;
    const QPointF bottomLeftEdge = bottom - left;
    const QPointF bottomRightEdge = bottom - right;
    const qreal topLeftSlope = SafeDivide(topLeftEdge.x(), topLeftEdge.y());
    const qreal bottomLeftSlope = SafeDivide(bottomLeftEdge.x(), bottomLeftEdge.y());
    const qreal topRightSlope = SafeDivide(topRightEdge.x(), topRightEdge.y());
    const qreal bottomRightSlope = SafeDivide(bottomRightEdge.x(), bottomRightEdge.y());
    const Fixed topLeftSlopeFP = SafeToFixed(topLeftSlope);
    const Fixed topRightSlopeFP = SafeToFixed(topRightSlope);
    const Fixed bottomLeftSlopeFP = SafeToFixed(bottomLeftSlope);
    const Fixed bottomRightSlopeFP = SafeToFixed(bottomRightSlope);

    const int iTop = int(top.y() + 0.5f);
    int iLeft = left.y() < 0.5f ? -1 : int(left.y() - 0.5f);
    int iRight = right.y() < 0.5f ? -1 : int(right.y() - 0.5f);
    int iBottom = bottom.y() < 0.5f ? -1 : int(bottom.y() - 0.5f);
    int iMiddle = std::min(iLeft, iRight);

    // The engine adds an int and a float in float here.
    Fixed leftIntersectAf
        = SafeToFixed(top.x() + 0.5f + (float(iTop) + 0.5f - top.y()) * topLeftSlope);
    Fixed leftIntersectBf
        = SafeToFixed(left.x() + 0.5f + (float(iLeft) + 1.5f - left.y()) * bottomLeftSlope);
    Fixed rightIntersectAf
        = SafeToFixed(top.x() - 0.5f + (float(iTop) + 0.5f - top.y()) * topRightSlope);
    Fixed rightIntersectBf
        = SafeToFixed(right.x() - 0.5f + (float(iRight) + 1.5f - right.y()) * bottomRightSlope);

    int y = iTop;
    const auto segment = [&](int& next, Fixed& li, Fixed& ri, Fixed ls, Fixed rs) {
        const int ny = std::min(next + 1, clipRect.top());
        if (y < ny) {
            li += ls * (ny - y);
            ri += rs * (ny - y);
            y = ny;
        }
        if (next > clipRect.bottom())
            next = clipRect.bottom();
        for (; y <= next; ++y) {
            const int x1 = std::max(FixedToInt(li), clipRect.left());
            const int x2 = std::min(FixedToInt(ri), clipRect.right());
            if (x2 >= x1)
                add(x1, x2 - x1 + 1, y);
            li += ls;
            ri += rs;
        }
    };
    segment(iMiddle, leftIntersectAf, rightIntersectAf, topLeftSlopeFP, topRightSlopeFP);
    segment(iRight, leftIntersectBf, rightIntersectAf, bottomLeftSlopeFP, topRightSlopeFP);
    segment(iLeft, leftIntersectAf, rightIntersectBf, topLeftSlopeFP, bottomRightSlopeFP);
    segment(iBottom, leftIntersectBf, rightIntersectBf, bottomLeftSlopeFP, bottomRightSlopeFP);
    return spans;
}
