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

namespace {

TEST(PaintBox, SpareImageIsTheFrameBeforeTheCurrentOne) {
    TPaintBox box;
    const QSize size(40, 30);
    const QImage first = Filled(size, Qt::red);
    box.Present(first);
    box.Present(Filled(size, Qt::blue));
    const QImage spare = box.TakeSpareImage(size);
    EXPECT_EQ(spare.constBits(), first.constBits()) << "the memory of the first frame is reused";
    EXPECT_NE(box.TakeSpareImage(size).constBits(), first.constBits()) << "taken only once";
    EXPECT_EQ(box.TakeSpareImage(QSize(10, 10)).size(), QSize(10, 10));
}

} // namespace
