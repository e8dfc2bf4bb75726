#include "platform/paint_box.h"

#include <QBackingStore>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TPaintBox::Drawing Fill(QColor colour) {
    return [colour](QImage& image, bool) {
        image.fill(colour);
        return QRegion(image.rect());
    };
}

TPaintBox::Drawing Failing() {
    return [](QImage&, bool) -> QRegion { throw std::runtime_error("no frame"); };
}

// Answers every system paint with a frame that fails, as an eccentricity out of range makes it.
void FailEveryFrame(TPaintBox& box) {
    QObject::connect(&box, &TPaintBox::NeedsPaint, [&box] {
        try {
            box.Show(Failing());
        } catch (const std::runtime_error&) { }
    });
}

QImage& WindowBuffer(const QWidget& widget) {
    return *static_cast<QImage*>(widget.backingStore()->paintDevice());
}

class ShownBox : public testing::Test {
protected:
    void SetUp() override {
        box.resize(40, 30);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    }

    TPaintBox box;
};

// The box answers a system paint by asking for one frame, which it shows in that same paint.
TEST(PaintBox, SystemPaintAsksForOneFrameAndShowsIt) {
    TPaintBox box;
    box.resize(40, 30);
    int asked = 0;
    QObject::connect(&box, &TPaintBox::NeedsPaint, [&] {
        ++asked;
        box.Show(Fill(Qt::red));
    });
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(WindowBuffer(box).pixelColor(20, 15), QColor(Qt::red));
    EXPECT_EQ(box.grab().toImage().pixelColor(20, 15), QColor(Qt::red)) << "drawn for the grab";
}

// A frame is drawn over the last one in the box's own image, and only the pixels the drawing
// says it changed are shown.
TEST_F(ShownBox, ShowShowsWhatTheDrawingChanged) {
    box.Show(Fill(Qt::blue));
    QSignalSpy asked(&box, &TPaintBox::NeedsPaint);
    bool heldLast = false;
    EXPECT_TRUE(box.Show([&](QImage& image, bool holdsLast) {
        heldLast = holdsLast;
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::blue));
        image.setPixelColor(30, 20, Qt::green); // said to be unchanged, so not shown
        const QRect changed(5, 5, 4, 3);
        for (int y = changed.top(); y <= changed.bottom(); ++y)
            for (int x = changed.left(); x <= changed.right(); ++x)
                image.setPixelColor(x, y, Qt::red);
        return QRegion(changed);
    }));
    EXPECT_TRUE(heldLast);
    EXPECT_EQ(asked.count(), 0);
    EXPECT_EQ(WindowBuffer(box).pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(WindowBuffer(box).pixelColor(8, 7), QColor(Qt::red));
    EXPECT_EQ(WindowBuffer(box).pixelColor(9, 7), QColor(Qt::blue));
    EXPECT_EQ(WindowBuffer(box).pixelColor(30, 20), QColor(Qt::blue));
    EXPECT_EQ(box.Frame().pixelColor(30, 20), QColor(Qt::green));
}

// Inside a window the area is drawn where it lies in the window's buffer, and nowhere else.
TEST(PaintBox, ShowDrawsOnlyTheAreasPartOfTheBuffer) {
    QWidget window;
    window.resize(100, 80);
    TPaintBox box(&window);
    box.setGeometry(30, 20, 40, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box.Show(Fill(Qt::green));
    const QImage& buffer = WindowBuffer(window);
    EXPECT_EQ(buffer.pixelColor(30, 20), QColor(Qt::green));
    EXPECT_EQ(buffer.pixelColor(69, 49), QColor(Qt::green));
    for (const QPoint outside : { QPoint(29, 20), QPoint(30, 19), QPoint(70, 49), QPoint(69, 50) })
        EXPECT_NE(buffer.pixelColor(outside), QColor(Qt::green))
            << outside.x() << "," << outside.y();
    EXPECT_EQ(box.Frame().size(), QSize(40, 30));
}

// A drawing that fails reaches the caller, and the area keeps the frame it showed.
TEST_F(ShownBox, FailedDrawingLeavesTheFrameShown) {
    box.Show(Fill(Qt::blue));
    const QImage before = box.Frame();
    EXPECT_THROW(box.Show(Failing()), std::runtime_error);
    EXPECT_EQ(box.Frame(), before);
    EXPECT_EQ(WindowBuffer(box).pixelColor(5, 5), QColor(Qt::blue));
    box.Show(Fill(Qt::red)); // painting goes on
    EXPECT_EQ(WindowBuffer(box).pixelColor(5, 5), QColor(Qt::red));
}

// A window system may hand over a buffer that has lost the last frame (Wayland's is cleared
// to transparent before each paint): a repaint whose frame fails still shows the last one.
TEST_F(ShownBox, RepaintWithoutANewFrameShowsTheLastOneWhateverTheBufferHeld) {
    box.Show(Fill(Qt::blue));
    FailEveryFrame(box);
    WindowBuffer(box).fill(Qt::transparent);
    box.repaint();
    EXPECT_EQ(WindowBuffer(box).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(WindowBuffer(box).pixelColor(39, 29), QColor(Qt::blue));
}

// After a resize whose first frame fails, the area shows the last frame where it reaches
// and the window's background beyond it.
TEST_F(ShownBox, FrameFailingAfterAResizeLeavesTheLastOneAndWhite) {
    box.Show(Fill(Qt::blue));
    FailEveryFrame(box);
    box.resize(60, 50);
    QTest::qWait(20);
    const QImage buffer = WindowBuffer(box);
    EXPECT_EQ(buffer.pixelColor(39, 29), QColor(Qt::blue));
    const QColor background = box.palette().color(QPalette::Window);
    EXPECT_EQ(buffer.pixelColor(40, 29), background);
    EXPECT_EQ(buffer.pixelColor(39, 30), background);
    EXPECT_EQ(box.Frame().size(), QSize(40, 30));
}

// A system paint of part of the area draws one frame; what that frame changed beyond the
// part is shown too, without asking for another frame.
TEST_F(ShownBox, PartialSystemPaintShowsAllItsFrameChanged) {
    box.Show(Fill(Qt::blue));
    int asked = 0;
    QObject::connect(&box, &TPaintBox::NeedsPaint, [&] {
        ++asked;
        box.Show(Fill(Qt::red));
    });
    box.update(QRect(0, 0, 10, 10));
    QTest::qWait(50);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(WindowBuffer(box).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(WindowBuffer(box).pixelColor(39, 29), QColor(Qt::red));
}

// A hidden box is not painted, but each frame is still drawn, into the box's own image.
TEST(PaintBox, HiddenBoxStillDrawsEachFrame) {
    TPaintBox box;
    box.resize(40, 30);
    EXPECT_TRUE(box.Frame().isNull());
    int drawn = 0;
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_TRUE(box.Show([&](QImage& image, bool holdsLast) {
            EXPECT_EQ(holdsLast, frame > 0);
            ++drawn;
            image.fill(Qt::red);
            return QRegion(image.rect());
        }));
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(box.Frame().pixelColor(39, 29), QColor(Qt::red));
}

} // namespace
