// One-pixel lines and outlines stepped as Qt's cosmetic stroker steps them are the painter's,
// pixel for pixel, at the fractions of a pixel a scaled screen puts the frame's points on.
#include "image_difference.h"
#include "raster/cosmetic_stroke.h"
#include "raster/device_pixels.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <random>

namespace {

QImage Blank(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage Stepped(const CosmeticStroke& stroke, QSize size) {
    QImage image = Blank(size);
    for (const Span& span : stroke.Spans())
        for (int x = span.from; x < span.to; ++x)
            image.setPixel(x, span.y, 0xff000000);
    return image;
}

QPen OnePixelPen() {
    QPen pen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    return pen;
}

// A point of the frame at the screen's pixels: a pixel's centre, `ratio` device pixels apart.
QPointF At(int x, int y, qreal ratio) {
    return QPointF((x + 0.5) * ratio, (y + 0.5) * ratio);
}

class AtFraction : public testing::TestWithParam<qreal> { };

TEST_P(AtFraction, LinesAreThePaintersLines) {
    const qreal ratio = GetParam();
    const QSize size = DeviceSize(QSize(300, 200), ratio);
    std::mt19937 random(21);
    const auto any
        = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int n = 0; n < 500; ++n) {
        const QPoint a(any(-20, 320), any(-20, 220));
        QPoint b(any(-20, 320), any(-20, 220));
        if (n % 4 == 0)
            b.setY(a.y());
        else if (n % 4 == 1)
            b = a + QPoint(any(-2, 2), any(-2, 2));
        QImage painted = Blank(size);
        {
            QPainter painter(&painted);
            painter.setPen(OnePixelPen());
            painter.drawLine(At(a.x(), a.y(), ratio), At(b.x(), b.y(), ratio));
        }
        CosmeticStroke stroke(size);
        stroke.Line(At(a.x(), a.y(), ratio), At(b.x(), b.y(), ratio));
        ASSERT_EQ(ImageDifference(Stepped(stroke, size), painted), "") << "line " << n;
    }
}

// Sectors: runs of points along an orbit closed by the Sun, with points repeated and close
// together, and polygons anywhere, some beyond the image.
TEST_P(AtFraction, OutlinesAreThePaintersOutlines) {
    const qreal ratio = GetParam();
    const QSize size = DeviceSize(QSize(300, 200), ratio);
    std::mt19937 random(22);
    const auto any
        = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int n = 0; n < 300; ++n) {
        QPolygonF polygon;
        const double cx = any(50, 250), cy = any(40, 160), r = any(10, 120);
        const double start = any(0, 360) * M_PI / 180, step = any(0, 6) * M_PI / 180;
        for (int k = any(1, 50); k > 0; --k) {
            const QPoint p = n % 3 == 0 ? QPoint(any(-30, 330), any(-30, 230))
                                        : QPoint(int(cx + r * std::cos(start + k * step)),
                                            int(cy - r * 0.6 * std::sin(start + k * step)));
            polygon << At(p.x(), p.y(), ratio);
        }
        polygon << At(int(cx - r / 2), int(cy), ratio);
        QImage painted = Blank(size);
        {
            QPainter painter(&painted);
            painter.setPen(OnePixelPen());
            painter.drawPolygon(polygon, Qt::OddEvenFill);
        }
        CosmeticStroke stroke(size);
        stroke.Outline(polygon);
        ASSERT_EQ(ImageDifference(Stepped(stroke, size), painted), "") << "polygon " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, AtFraction, testing::Values(1.0, 1.25), [](const testing::TestParamInfo<qreal>& info) {
        return "times_" + std::to_string(int(info.param * 100));
    });

} // namespace
