// The raster engine's fills followed step for step: the pixels the scan converter gives a
// polygon (a sector), the outline stroked from it, and the hatch laid over a sector, are the
// painter's own, at the screen's pixels.
#include "image_difference.h"
#include "raster/device_pixels.h"
#include "raster/painter_tools.h"
#include "raster/scan_converter.h"
#include "raster/stroked_outline.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <random>

namespace {

constexpr QRgb kInk = 0xff000000;

QImage Blank(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void Put(QImage& image, const std::vector<Span>& spans, const std::function<QRgb(int, int)>& at) {
    for (const Span& span : spans)
        for (int x = span.from; x < span.to; ++x)
            if (const QRgb colour = at(x, span.y); colour != 0)
                image.setPixel(x, span.y, colour);
}

// A sector's points at a screen's pixels: a run of points along a curve, closed by a point
// off it, or points anywhere, some beyond the image.
QPolygonF AnySector(std::mt19937& random, qreal ratio, bool wild) {
    const auto any
        = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    QPolygonF polygon;
    const int count = any(2, 60);
    const double cx = any(50, 250), cy = any(40, 160), r = any(20, 120);
    const double start = any(0, 360) * M_PI / 180, step = any(1, 8) * M_PI / 180;
    for (int k = 0; k < count; ++k) {
        const QPoint p = wild ? QPoint(any(-30, 330), any(-30, 230))
                              : QPoint(int(cx + r * std::cos(start + k * step)),
                                  int(cy - r * 0.6 * std::sin(start + k * step)));
        polygon << QPointF((p.x() + 0.5) * ratio, (p.y() + 0.5) * ratio);
    }
    polygon << QPointF((cx - r / 2 + 0.5) * ratio, (cy + 0.5) * ratio);
    return polygon;
}

class AtScale : public testing::TestWithParam<qreal> { };

TEST_P(AtScale, FillsAreThePaintersFills) {
    const qreal ratio = GetParam();
    const QSize size = DeviceSize(QSize(300, 200), ratio);
    std::mt19937 random(11);
    for (int n = 0; n < 300; ++n) {
        const QPolygonF polygon = AnySector(random, ratio, n % 3 == 0);
        QImage painted = Blank(size), converted = Blank(size);
        {
            QPainter painter(&painted);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawPolygon(polygon, Qt::OddEvenFill);
        }
        const QPolygonF contours[] = { polygon };
        const auto spans = ScanConvert(contours, Qt::OddEvenFill, size, 0, size.height());
        ASSERT_TRUE(spans);
        Put(converted, *spans, [](int, int) { return kInk; });
        ASSERT_EQ(ImageDifference(converted, painted), "") << "polygon " << n;
    }
}

TEST_P(AtScale, StrokedOutlinesAreThePaintersOutlines) {
    const qreal ratio = GetParam();
    const int width = std::max(1, int(std::lround(ratio)));
    if (width == 1)
        GTEST_SKIP() << "a one-pixel outline is the cosmetic stroker's";
    const QSize size = DeviceSize(QSize(300, 200), ratio);
    std::mt19937 random(12);
    for (int n = 0; n < 200; ++n) {
        const QPolygonF polygon = AnySector(random, ratio, n % 3 == 0);
        QImage painted = Blank(size), converted = Blank(size);
        {
            QPainter painter(&painted);
            QPen pen(Qt::black, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            pen.setCosmetic(true);
            painter.setPen(pen);
            painter.drawPolygon(polygon, Qt::OddEvenFill);
        }
        const QList<QPolygonF> contours = StrokedOutline(polygon, width).toSubpathPolygons();
        const auto spans = ScanConvert(contours, Qt::WindingFill, size, 0, size.height());
        ASSERT_TRUE(spans);
        Put(converted, *spans, [](int, int) { return kInk; });
        ASSERT_EQ(ImageDifference(converted, painted), "") << "polygon " << n;
    }
}

// The hatch over a fill: a pixel is on it where the brush's tile is, at the screen's pixels.
TEST_P(AtScale, HatchIsThePaintersHatch) {
    const qreal ratio = GetParam();
    const QSize size = DeviceSize(QSize(300, 200), ratio);
    const QImage tile = HatchTile({ 0, 0, 0 }, ratio);
    std::mt19937 random(13);
    for (int n = 0; n < 100; ++n) {
        const QPolygonF polygon = AnySector(random, ratio, false);
        QImage painted = Blank(size), converted = Blank(size);
        {
            QPainter painter(&painted);
            painter.setWorldTransform(QTransform::fromScale(ratio, ratio));
            painter.setPen(Qt::NoPen);
            painter.setBrush(QBrush(tile));
            painter.drawPolygon(
                QTransform::fromScale(1 / ratio, 1 / ratio).map(polygon), Qt::OddEvenFill);
        }
        const QPolygonF contours[] = { polygon };
        const auto spans = ScanConvert(contours, Qt::OddEvenFill, size, 0, size.height());
        ASSERT_TRUE(spans);
        Put(converted, *spans, [&](int x, int y) {
            return qAlpha(tile.pixel(x % tile.width(), y % tile.height())) ? kInk : 0;
        });
        ASSERT_EQ(ImageDifference(converted, painted), "") << "polygon " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, AtScale, testing::Values(1.25, 1.5, 2.0, 3.0),
    [](const testing::TestParamInfo<qreal>& info) {
        return "times_" + std::to_string(int(info.param * 100));
    });

// Rows asked for on their own are those rows of the whole fill.
TEST(ScanConverter, BandsOfRowsAreThoseRowsOfTheWhole) {
    std::mt19937 random(14);
    const QSize size(600, 400);
    for (int n = 0; n < 100; ++n) {
        const QPolygonF contours[] = { AnySector(random, 2, n % 2 == 0) };
        const auto whole = ScanConvert(contours, Qt::OddEvenFill, size, 0, 400);
        std::vector<Span> banded;
        for (int top = 0; top < 400; top += 16) {
            const auto band = ScanConvert(contours, Qt::OddEvenFill, size, top, top + 16);
            banded.insert(banded.end(), band->begin(), band->end());
        }
        ASSERT_EQ(whole->size(), banded.size());
        for (std::size_t i = 0; i < banded.size(); ++i)
            ASSERT_TRUE(banded[i].y == (*whole)[i].y && banded[i].from == (*whole)[i].from
                && banded[i].to == (*whole)[i].to)
                << "polygon " << n << " span " << i;
    }
}

} // namespace
