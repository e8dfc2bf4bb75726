#include "platform/paint_box.h"

#include <QBackingStore>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QImage& WindowBuffer(const QWidget& widget) {
    return *static_cast<QImage*>(widget.backingStore()->paintDevice());
}

// A box whose frames are one colour each; it answers a system paint with a new frame of the
// colour set, unless told to fail, as an eccentricity out of range makes a frame fail.
class ShownBox : public testing::Test {
protected:
    void SetUp() override {
        box.SetDrawing([this](QImage& image, const QRegion& region) {
            drawn += region;
            QPainter painter(&image);
            for (const QRect& r : region)
                painter.fillRect(r, colour);
        });
        QObject::connect(&box, &TPaintBox::NeedsPaint, [this] {
            ++asked;
            if (!failing)
                box.Show(box.size(), box.rect());
        });
        box.resize(40, 30);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    }

    // Gives the box a new frame of the colour, changed only within the region.
    void Give(QColor next, const QRegion& changed) {
        colour = next;
        drawn = QRegion();
        box.Show(box.size(), changed);
    }

    QColor colour = Qt::blue;
    bool failing = false;
    int asked = 0;
    QRegion drawn; // where the frames were drawn since the last one given
    TPaintBox box;
};

// The box answers a system paint by asking for one frame, which it draws in that same paint;
// a grab, which has no window buffer, is drawn too.
TEST_F(ShownBox, SystemPaintAsksForOneFrameAndShowsIt) {
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(WindowBuffer(box).pixelColor(20, 15), QColor(Qt::blue));
    EXPECT_EQ(box.FrameSize(), QSize(40, 30));
    EXPECT_EQ(box.grab().toImage().pixelColor(20, 15), QColor(Qt::blue));
}

// A new frame is drawn only where it changed, straight into the window's buffer.
TEST_F(ShownBox, ShowDrawsOnlyWhatChanged) {
    const QRect changed(5, 5, 4, 3);
    Give(Qt::red, changed);
    EXPECT_EQ(asked, 1) << "no frame asked for";
    EXPECT_EQ(drawn, QRegion(changed));
    const QImage& buffer = WindowBuffer(box);
    EXPECT_EQ(buffer.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(buffer.pixelColor(8, 7), QColor(Qt::red));
    EXPECT_EQ(buffer.pixelColor(9, 7), QColor(Qt::blue));
    EXPECT_EQ(buffer.pixelColor(30, 20), QColor(Qt::blue));
}

// Inside a window the area is drawn where it lies in the window's buffer, and nowhere else.
TEST(PaintBox, ShowDrawsOnlyTheAreasPartOfTheBuffer) {
    QWidget window;
    window.resize(100, 80);
    TPaintBox box(&window);
    box.SetDrawing([](QImage& image, const QRegion& region) {
        EXPECT_EQ(image.size(), QSize(40, 30));
        QPainter painter(&image);
        for (const QRect& r : region)
            painter.fillRect(r, Qt::green);
    });
    box.setGeometry(30, 20, 40, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box.Show(box.size(), box.rect());
    const QImage& buffer = WindowBuffer(window);
    EXPECT_EQ(buffer.pixelColor(30, 20), QColor(Qt::green));
    EXPECT_EQ(buffer.pixelColor(69, 49), QColor(Qt::green));
    for (const QPoint outside : { QPoint(29, 20), QPoint(30, 19), QPoint(70, 49), QPoint(69, 50) })
        EXPECT_NE(buffer.pixelColor(outside), QColor(Qt::green))
            << outside.x() << "," << outside.y();
}

// A window system may hand over a buffer that has lost the frame (Wayland's is cleared to
// transparent before each paint): a repaint whose frame fails draws the last one again.
TEST_F(ShownBox, RepaintWithoutANewFrameShowsTheLastOneWhateverTheBufferHeld) {
    failing = true;
    WindowBuffer(box).fill(Qt::transparent);
    box.repaint();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(WindowBuffer(box).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(WindowBuffer(box).pixelColor(39, 29), QColor(Qt::blue));
}

// After a resize whose first frame fails, the area shows the last frame where it reaches
// and the window's background beyond it.
TEST_F(ShownBox, FrameFailingAfterAResizeLeavesTheLastOneAndWhite) {
    failing = true;
    box.resize(60, 50);
    QTest::qWait(20);
    const QImage buffer = WindowBuffer(box);
    EXPECT_EQ(buffer.pixelColor(39, 29), QColor(Qt::blue));
    const QColor background = box.palette().color(QPalette::Window);
    EXPECT_EQ(buffer.pixelColor(40, 29), background);
    EXPECT_EQ(buffer.pixelColor(39, 30), background);
    EXPECT_EQ(box.FrameSize(), QSize(40, 30));
}

// A system paint of part of the area draws one frame; what that frame changed beyond the
// part is shown too, without asking for another frame.
TEST_F(ShownBox, PartialSystemPaintShowsAllItsFrameChanged) {
    colour = Qt::red;
    box.update(QRect(0, 0, 10, 10));
    QTest::qWait(50);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(WindowBuffer(box).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(WindowBuffer(box).pixelColor(39, 29), QColor(Qt::red));
}

// A hidden box draws nothing; once shown it draws the last frame it was given.
TEST(PaintBox, HiddenBoxDrawsTheLastFrameOnceShown) {
    TPaintBox box;
    int drawn = 0;
    QColor colour;
    box.SetDrawing([&](QImage& image, const QRegion& region) {
        ++drawn;
        QPainter painter(&image);
        for (const QRect& r : region)
            painter.fillRect(r, colour);
    });
    box.resize(40, 30);
    for (const QColor next : { Qt::green, Qt::red }) {
        colour = next;
        box.Show(box.size(), box.rect());
    }
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(box.FrameSize(), QSize(40, 30));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(WindowBuffer(box).pixelColor(39, 29), QColor(Qt::red));
}

} // namespace
