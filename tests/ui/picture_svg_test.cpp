// The picture saved as SVG, drawn by Qt's own SVG renderer.
#include "picture_fixture.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Rendered by Qt's own SVG renderer at one unit per pixel, the drawing has the frame's colours
// in the frame's places, within a pixel at the lines.
TEST_F(PictureTest, SavedAsSvgDrawsTheSameFrame) {
    PrepareLesson();
    form->Pictures().SaveTo(Path("lesson.svg"));
    QSvgRenderer svg(Path("lesson.svg"));
    ASSERT_TRUE(svg.isValid());
    const QImage frame = DrawnWhole(*form->ShownFrame(), form->PaintBox1->FrameSize(), 1);
    ASSERT_EQ(svg.viewBox(), QRect(QPoint(), form->PaintBox1->FrameSize()));
    QImage drawn(form->PaintBox1->FrameSize(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        svg.render(&painter, QRectF(drawn.rect()));
    }
    QFile file(Path("lesson.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains("2. Gesetz, e = 80 %"));

    // Each pixel as the mean of it and its neighbours: a line stepped on whole pixels and the
    // same line antialiased between them put the same colour into the same few pixels.
    const auto blurred = [](const QImage& image, int x, int y, int channel) {
        int sum = 0, count = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.valid(x + dx, y + dy)) {
                    const QRgb pixel = image.pixel(x + dx, y + dy);
                    sum += channel == 0 ? qRed(pixel) : channel == 1 ? qGreen(pixel) : qBlue(pixel);
                    ++count;
                }
        return sum / count;
    };
    const auto close = [&](int x, int y, int u, int v) {
        for (int channel = 0; channel < 3; ++channel)
            if (std::abs(blurred(frame, x, y, channel) - blurred(drawn, u, v, channel)) > 40)
                return false;
        return true;
    };
    // A pixel differs where no pixel of the drawing within a pixel of it is close to it.
    int differing = 0, inked = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            inked += frame.pixel(x, y) != qRgb(255, 255, 255);
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy)
                for (int dx = -1; dx <= 1 && !matched; ++dx)
                    matched = drawn.valid(x + dx, y + dy) && close(x, y, x + dx, y + dy);
            differing += !matched;
        }
    // Of the frame's coloured pixels, the labels' glyphs are most of what may differ.
    EXPECT_LT(differing, inked / 50) << differing << " of " << inked;
}

} // namespace
