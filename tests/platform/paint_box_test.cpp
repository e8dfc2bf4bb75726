#include "platform/paint_box.h"

#include <QBackingStore>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TPaintBox::Drawing Fill(QColor colour) {
    return [colour](QImage& image) { image.fill(colour); };
}

const QImage& WindowBuffer(const QWidget& widget) {
    return *static_cast<const QImage*>(widget.backingStore()->paintDevice());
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

// A frame drawn outside a paint is drawn straight into the window's buffer and shown at once,
// without asking for another frame.
TEST_F(ShownBox, ShowDrawsIntoTheWindowBufferAtOnce) {
    QSignalSpy asked(&box, &TPaintBox::NeedsPaint);
    const uchar* drawnAt = nullptr;
    EXPECT_TRUE(box.Show([&](QImage& image) {
        drawnAt = image.constBits();
        EXPECT_EQ(image.size(), box.size());
        image.fill(Qt::blue);
    }));
    EXPECT_EQ(asked.count(), 0);
    EXPECT_EQ(drawnAt, WindowBuffer(box).constBits());
    EXPECT_EQ(WindowBuffer(box).pixelColor(39, 29), QColor(Qt::blue));
    EXPECT_EQ(box.Frame(), WindowBuffer(box));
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
    EXPECT_EQ(box.Frame().pixelColor(0, 0), QColor(Qt::green));
}

// A drawing that fails reaches the caller once Qt's painting has ended, and the area keeps
// the frame it showed.
TEST_F(ShownBox, FailedDrawingLeavesTheFrameShown) {
    box.Show(Fill(Qt::blue));
    const QImage before = box.Frame();
    EXPECT_THROW(
        box.Show([](QImage&) { throw std::runtime_error("no frame"); }), std::runtime_error);
    EXPECT_EQ(box.Frame(), before);
    EXPECT_EQ(WindowBuffer(box).pixelColor(5, 5), QColor(Qt::blue));
    box.Show(Fill(Qt::red)); // painting goes on
    EXPECT_EQ(WindowBuffer(box).pixelColor(5, 5), QColor(Qt::red));
}

// After a resize whose first frame fails, the area shows the last frame where it reaches
// and white beyond it.
TEST_F(ShownBox, FrameFailingAfterAResizeLeavesTheLastOneAndWhite) {
    box.Show(Fill(Qt::blue));
    QObject::connect(&box, &TPaintBox::NeedsPaint, [&] {
        try {
            box.Show([](QImage&) { throw std::runtime_error("no frame"); });
        } catch (const std::runtime_error&) { }
    });
    box.resize(60, 50);
    QTest::qWait(20);
    const QImage buffer = WindowBuffer(box);
    EXPECT_EQ(buffer.pixelColor(39, 29), QColor(Qt::blue));
    EXPECT_EQ(buffer.pixelColor(40, 29), QColor(Qt::white));
    EXPECT_EQ(buffer.pixelColor(39, 30), QColor(Qt::white));
    EXPECT_EQ(box.Frame().size(), QSize(40, 30));
}

// A hidden box is not painted, but each frame is still drawn, into an image of the box's own
// whose memory the frame after next reuses.
TEST(PaintBox, HiddenBoxDrawsIntoItsOwnImages) {
    TPaintBox box;
    box.resize(40, 30);
    std::vector<const uchar*> drawnAt;
    const auto record = [&](QImage& image) {
        drawnAt.push_back(image.constBits());
        image.fill(Qt::red);
    };
    EXPECT_TRUE(box.Frame().isNull());
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_TRUE(box.Show(record));
    ASSERT_EQ(drawnAt.size(), 3U);
    EXPECT_NE(drawnAt[1], drawnAt[0]);
    EXPECT_EQ(drawnAt[2], drawnAt[0]);
    EXPECT_EQ(box.Frame().pixelColor(39, 29), QColor(Qt::red));
}

} // namespace
