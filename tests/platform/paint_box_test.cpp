#include "platform/paint_box.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QImage Filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The box answers a system paint by asking for one frame, which it shows in that same paint.
TEST(PaintBox, SystemPaintAsksForOneFrameAndShowsIt) {
    TPaintBox box;
    box.resize(40, 30);
    int asked = 0;
    QObject::connect(&box, &TPaintBox::NeedsPaint, [&] {
        ++asked;
        box.Present(Filled(box.size(), Qt::red));
    });
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(box.grab().toImage().pixelColor(20, 15), QColor(Qt::red));
}

// A frame handed over outside a paint is shown at once, without asking for another frame.
TEST(PaintBox, PresentShowsTheFrameWithoutAskingAgain) {
    TPaintBox box;
    box.resize(40, 30);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QSignalSpy asked(&box, &TPaintBox::NeedsPaint);
    box.Present(Filled(box.size(), Qt::blue));
    EXPECT_EQ(asked.count(), 0);
    EXPECT_EQ(box.grab().toImage().pixelColor(5, 5), QColor(Qt::blue));
}

} // namespace
