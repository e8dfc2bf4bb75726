#include "raster/cosmetic_stroke.h"

#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

using FDot16 = std::int64_t; // 16.16 fixed point

int ToF26Dot6(qreal x) {
    return static_cast<int>(x * 64.);
}

FDot16 FixedDiv(int x, int y) {
    return FDot16(x) * (1 << 16) / y;
}

int SwapCaps(int caps) {
    return ((caps & 1) << 1) | ((caps & 2) >> 1);
}

// Moves a line's ends by half a pixel where it has caps.
void CapAdjust(int caps, int& x1, int& x2, FDot16& y, FDot16 yinc) {
    if (caps & 1) {
        x1 -= 32;
        y -= yinc >> 1;
    }
    if (caps & 2)
        x2 += 32;
}

} // namespace

CosmeticStroke::CosmeticStroke(QSize image)
    : image_(image)
    , xmin_(-1)
    , xmax_(image.width() + 1)
    , ymin_(-1)
    , ymax_(image.height() + 1) {
}

void CosmeticStroke::Put(int x, int y) {
    if (x < 0 || x >= image_.width() || y < 0 || y >= image_.height())
        return;
    pixels_.push_back({ y, x, x + 1 });
}

bool CosmeticStroke::ClipLine(qreal& x1, qreal& y1, qreal& x2, qreal& y2) {
    if (!qIsFinite(x1) || !qIsFinite(y1) || !qIsFinite(x2) || !qIsFinite(y2))
        return true;
    const auto clipped = [&] {
        lastPixel_.x = INT_MIN;
        return true;
    };
    if (x1 < xmin_) {
        if (x2 <= xmin_)
            return clipped();
        y1 += (y2 - y1) / (x2 - x1) * (xmin_ - x1);
        x1 = xmin_;
    } else if (x1 > xmax_) {
        if (x2 >= xmax_)
            return clipped();
        y1 += (y2 - y1) / (x2 - x1) * (xmax_ - x1);
        x1 = xmax_;
    }
    if (x2 < xmin_) {
        lastPixel_.x = INT_MIN;
        y2 += (y2 - y1) / (x2 - x1) * (xmin_ - x2);
        x2 = xmin_;
    } else if (x2 > xmax_) {
        lastPixel_.x = INT_MIN;
        y2 += (y2 - y1) / (x2 - x1) * (xmax_ - x2);
        x2 = xmax_;
    }
    if (y1 < ymin_) {
        if (y2 <= ymin_)
            return clipped();
        x1 += (x2 - x1) / (y2 - y1) * (ymin_ - y1);
        y1 = ymin_;
    } else if (y1 > ymax_) {
        if (y2 >= ymax_)
            return clipped();
        x1 += (x2 - x1) / (y2 - y1) * (ymax_ - y1);
        y1 = ymax_;
    }
    if (y2 < ymin_) {
        lastPixel_.x = INT_MIN;
        x2 += (x2 - x1) / (y2 - y1) * (ymin_ - y2);
        y2 = ymin_;
    } else if (y2 > ymax_) {
        lastPixel_.x = INT_MIN;
        x2 += (x2 - x1) / (y2 - y1) * (ymax_ - y2);
        y2 = ymax_;
    }
    return false;
}

// Steps along the longer axis, a pixel a step; where a line follows another, the stroker
// drops a pixel the two would share and adds one a turn would leave out (its dropout control).
bool CosmeticStroke::Stroke(qreal rx1, qreal ry1, qreal rx2, qreal ry2, int caps) {
    bool didDraw = qAbs(rx2 - rx1) + qAbs(ry2 - ry1) >= 1.0;
    if (ClipLine(rx1, ry1, rx2, ry2))
        return true;
    int x1 = ToF26Dot6(rx1), y1 = ToF26Dot6(ry1);
    int x2 = ToF26Dot6(rx2), y2 = ToF26Dot6(ry2);
    const int dx = qAbs(x2 - x1), dy = qAbs(y2 - y1);
    Point last = lastPixel_;

    // The two halves are the same with x and y swapped: `u` along the line, `v` across it.
    const bool steep = dx < dy;
    if (!steep && dx == 0)
        return true;
    int& u1 = steep ? y1 : x1;
    int& u2 = steep ? y2 : x2;
    int& v1 = steep ? x1 : y1;
    int& v2 = steep ? x2 : y2;
    const Direction forward = steep ? TopToBottom : LeftToRight;
    const Direction backward = steep ? BottomToTop : RightToLeft;
    const int axisMask = steep ? 0x3 : 0xc;
    const auto pixelAt = [steep](int u, int v) { return steep ? Point { v, u } : Point { u, v }; };
    const auto along = [steep](Point p) { return steep ? p.y : p.x; };

    Direction dir = forward;
    bool swapped = false;
    if (u1 > u2) {
        swapped = true;
        std::swap(u1, u2);
        std::swap(v1, v2);
        caps = SwapCaps(caps);
        dir = backward;
    }
    const FDot16 vinc = FixedDiv(v2 - v1, u2 - u1);
    FDot16 v = FDot16(v1) * (1 << 10);
    if ((lastDir_ ^ axisMask) == dir)
        caps |= swapped ? CapEnd : CapBegin;
    CapAdjust(caps, u1, u2, v, vinc);

    int u = (u1 + 32) >> 6;
    int us = (u2 + 32) >> 6;
    const int round = (vinc > 0) ? 32 : 0;
    // Where the cap rounded away from the last point, the line starts on it again.
    if ((caps & CapBegin) && along(lastPixel_) == u + 1)
        u++;

    if (u != us) {
        v += ((u * (1 << 6)) + round - u1) * vinc >> 6;
        Point first = pixelAt(u, int(v >> 16));
        last = pixelAt(us - 1, int((v + (us - u - 1) * vinc) >> 16));
        if (swapped)
            std::swap(first, last);

        const bool axisAligned = qAbs(vinc) < (1 << 14);
        if (lastPixel_.x > INT_MIN) {
            if (first.x == lastPixel_.x && first.y == lastPixel_.y) {
                // The pixel the last line ended on: left out.
                if (swapped) {
                    --us;
                } else {
                    ++u;
                    v += vinc;
                }
            } else if (lastDir_ != dir
                && (((axisAligned && lastAxisAligned_) && lastPixel_.x != first.x
                        && lastPixel_.y != first.y)
                    || (qAbs(lastPixel_.x - first.x) > 1 || qAbs(lastPixel_.y - first.y) > 1))) {
                // A pixel missing at the turn: put in.
                if (swapped) {
                    ++us;
                } else {
                    --u;
                    v -= vinc;
                }
            } else if (lastDir_ == dir
                && ((qAbs(lastPixel_.x - first.x) <= 1 && qAbs(lastPixel_.y - first.y) > 1))) {
                v += vinc >> 1;
                const int lastV = swapped ? int(v >> 16) : int((v + (us - u - 1) * vinc) >> 16);
                if (steep)
                    last.x = lastV;
                else
                    last.y = lastV;
            }
        }
        lastDir_ = dir;
        lastAxisAligned_ = axisAligned;
        do {
            const Point p = pixelAt(u, int(v >> 16));
            Put(p.x, p.y);
            v += vinc;
        } while (++u < us);
        didDraw = true;
    }
    lastPixel_ = last;
    return didDraw;
}

void CosmeticStroke::CalculateLastPoint(qreal rx1, qreal ry1, qreal rx2, qreal ry2) {
    lastPixel_ = Point();
    if (ClipLine(rx1, ry1, rx2, ry2))
        return;
    int x1 = ToF26Dot6(rx1), y1 = ToF26Dot6(ry1);
    int x2 = ToF26Dot6(rx2), y2 = ToF26Dot6(ry2);
    const int dx = qAbs(x2 - x1), dy = qAbs(y2 - y1);
    const bool steep = dx < dy;
    if (!steep && dx == 0)
        return;
    int& u1 = steep ? y1 : x1;
    int& u2 = steep ? y2 : x2;
    int& v1 = steep ? x1 : y1;
    int& v2 = steep ? x2 : y2;
    bool swapped = false;
    if (u1 > u2) {
        swapped = true;
        std::swap(u1, u2);
        std::swap(v1, v2);
    }
    const FDot16 vinc = FixedDiv(v2 - v1, u2 - u1);
    FDot16 v = FDot16(v1) * (1 << 10);
    const int u = (u1 + 32) >> 6;
    const int us = (u2 + 32) >> 6;
    const int round = (vinc > 0) ? 32 : 0;
    if (u == us)
        return;
    v += ((u * (1 << 6)) + round - u1) * vinc >> 6;
    const auto pixelAt = [steep](int u, int v) { return steep ? Point { v, u } : Point { u, v }; };
    if (swapped) {
        lastPixel_ = pixelAt(u, int(v >> 16));
        lastDir_ = steep ? BottomToTop : RightToLeft;
    } else {
        lastPixel_ = pixelAt(us - 1, int((v + (us - u - 1) * vinc) >> 16));
        lastDir_ = steep ? TopToBottom : LeftToRight;
    }
    lastAxisAligned_ = qAbs(vinc) < (1 << 14);
}

void CosmeticStroke::Line(QPointF from, QPointF to) {
    if (from == to) {
        Put(qRound(from.x()), qRound(from.y()));
        return;
    }
    lastPixel_ = Point();
    Stroke(from.x(), from.y(), to.x(), to.y(), NoCaps);
}

// As the stroker draws a polygon's outline: closed, so its first edge follows its last one.
void CosmeticStroke::Outline(const QPolygonF& polygon) {
    if (polygon.isEmpty())
        return;
    QPointF p = polygon.first();
    const QPointF movedTo = p;
    lastPixel_ = Point();
    const qsizetype n = polygon.size();
    const QPointF before
        = (polygon.first() == polygon.last() && n > 2) ? polygon[n - 2] : polygon.last();
    CalculateLastPoint(before.x(), before.y(), p.x(), p.y());
    for (qsizetype i = 1; i < n; ++i) {
        const QPointF p2 = polygon[i];
        const bool moveNextStart = Stroke(p.x(), p.y(), p2.x(), p2.y(), NoCaps);
        // A point the stroker dropped (too close to the last) is not a start of its own.
        if (moveNextStart || i == 1 || i == n - 1)
            p = p2;
    }
    Stroke(p.x(), p.y(), movedTo.x(), movedTo.y(), NoCaps);
}

std::vector<Span> CosmeticStroke::Spans() const {
    std::vector<Span> spans = pixels_;
    if (!spans.empty()) {
        const auto [lowest, highest] = std::minmax_element(
            spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.y < b.y; });
        const int top = lowest->y;
        SortIntoRows(spans, top, highest->y - top + 1);
    }
    return spans;
}
