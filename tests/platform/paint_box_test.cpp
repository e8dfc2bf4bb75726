#include "manual_counter.h"
#include "platform/paint_box.h"
#include "render/frame.h"
#include "whole_frame.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr Rgb kWhite { 255, 255, 255 };

QImage& WindowBuffer(const QWidget& widget) {
    return *static_cast<QImage*>(widget.backingStore()->paintDevice());
}

Rgb ToRgb(QColor c) {
    return { std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()) };
}

// A frame of one colour all over, with a spot of another where given.
TPaintBox::Frame Plain(
    QSize size, QColor colour, std::optional<QRect> spot = {}, QColor spotColour = Qt::red) {
    TPaintBox::Frame frame { {}, size };
    const auto fill = [&](QRect r, QColor c) {
        frame.calls.SetPenColor(ToRgb(c));
        frame.calls.SetBrushColor(ToRgb(c));
        const TPoint corners[] = { { r.left(), r.top() }, { r.right(), r.top() },
            { r.right(), r.bottom() }, { r.left(), r.bottom() } };
        frame.calls.Polygon(corners);
    };
    fill(QRect(QPoint(-2, -2), size + QSize(4, 4)), colour);
    if (spot)
        fill(*spot, spotColour);
    return frame;
}

// Gathers the regions of a widget's paints.
class PaintWatch : public QObject {
public:
    PaintWatch(QRegion* painted, QObject* parent)
        : QObject(parent)
        , painted_(painted) { }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            *painted_ += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QRegion* painted_;
};

// A box that answers a system paint with a new frame of the colour set, unless told to fail,
// as an eccentricity out of range makes a frame fail.
class ShownBox : public testing::Test {
protected:
    void SetUp() override {
        box.SetFrameSource([this]() -> std::optional<TPaintBox::Frame> {
            ++asked;
            if (failing)
                return std::nullopt;
            return Plain(box.size(), colour);
        });
        box.resize(40, 30);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    }

    QColor colour = Qt::blue;
    bool failing = false;
    int asked = 0;
    TPaintBox box { kWhite };
};

// The box answers a system paint by asking for one frame, which it draws in that same paint;
// a grab, which has no window buffer, is drawn too.
TEST_F(ShownBox, SystemPaintAsksForOneFrameAndShowsIt) {
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(WindowBuffer(box).pixelColor(20, 15), QColor(Qt::blue));
    EXPECT_EQ(box.FrameSize(), QSize(40, 30));
    EXPECT_EQ(box.grab().toImage().pixelColor(20, 15), QColor(Qt::blue));
}

// A new frame is drawn only where it differs from the one shown, straight into the window's
// buffer: a pixel of the buffer far from the change keeps what it held.
TEST_F(ShownBox, PresentDrawsOnlyWhatChanged) {
    WindowBuffer(box).setPixelColor(39, 29, Qt::magenta);
    box.Present(Plain(box.size(), Qt::blue, QRect(5, 5, 4, 3)));
    EXPECT_EQ(asked, 1) << "no frame asked for";
    const QImage& buffer = WindowBuffer(box);
    EXPECT_EQ(buffer.pixelColor(6, 6), QColor(Qt::red));
    EXPECT_EQ(buffer.pixelColor(30, 20), QColor(Qt::blue));
    EXPECT_EQ(buffer.pixelColor(39, 29), QColor(Qt::magenta)) << "drawn beyond the change";
}

// Where the window's buffer keeps what was painted into it, as the offscreen platform's does, a
// change is drawn where it may differ and nowhere else, though the window system is asked to
// show the one rectangle around two near changes: a pixel between them keeps what it held.
// Wayland's buffers are cleared where a paint goes: there all of the rectangle is drawn.
TEST_F(ShownBox, PresentDrawsTheChangesAloneWithinTheRectangleShown) {
    box.resize(200, 100);
    QTest::qWait(20);
    WindowBuffer(box).setPixelColor(30, 6, Qt::magenta);
    QRegion painted;
    box.installEventFilter(new PaintWatch(&painted, &box));
    box.Present(Plain(box.size(), Qt::blue, QRect(5, 5, 4, 3)));
    box.Present(Plain(box.size(), Qt::blue, QRect(60, 5, 4, 3)));
    const QImage& buffer = WindowBuffer(box);
    EXPECT_EQ(buffer.pixelColor(6, 6), QColor(Qt::blue)) << "the first spot, gone";
    EXPECT_EQ(buffer.pixelColor(61, 6), QColor(Qt::red));
    EXPECT_TRUE(painted.contains(QPoint(30, 6))) << "shown as one rectangle";
    const bool keeps = QGuiApplication::platformName() != "wayland";
    EXPECT_EQ(buffer.pixelColor(30, 6), keeps ? QColor(Qt::magenta) : QColor(Qt::blue));
}

// A paint the window system had asked for that comes during Present shows the frame just given,
// and asks for no other: that frame was made for this moment, and its sectors recorded.
TEST_F(ShownBox, PaintDuringPresentAsksForNoFrame) {
    box.update();
    box.Present(Plain(box.size(), Qt::green));
    QTest::qWait(20);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(WindowBuffer(box).pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(WindowBuffer(box).pixelColor(39, 29), QColor(Qt::green));
}

// Inside a window the area is drawn where it lies in the window's buffer, and nowhere else.
TEST(PaintBox, PresentDrawsOnlyTheAreasPartOfTheBuffer) {
    QWidget window;
    window.resize(100, 80);
    TPaintBox box(kWhite, &window);
    box.setGeometry(30, 20, 40, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box.Present(Plain(box.size(), Qt::green));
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
TEST_F(ShownBox, FrameFailingAfterGrowingLeavesTheLastOneAndTheBackground) {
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
    TPaintBox box(kWhite);
    box.resize(40, 30);
    for (const QColor next : { Qt::green, Qt::red })
        box.Present(Plain(box.size(), next));
    EXPECT_EQ(box.FrameSize(), QSize(40, 30));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(WindowBuffer(box).pixelColor(39, 29), QColor(Qt::red));
}

// After the window shrank and the next frame failed, the area shows the last frame as it was:
// its lines reaching past the smaller area are the whole frame's, not lines cut at the new
// edge (which differed by a few pixels where the painter cut them).
TEST(PaintBox, FrameFailingAfterShrinkingShowsTheLastFrameAsItWas) {
    TPaintBox box(kWhite);
    bool failing = false;
    SectorState sectors;
    const ManualCounter counter;
    const auto compose = [&]() -> std::optional<TPaintBox::Frame> {
        if (failing)
            return std::nullopt;
        TPaintBox::Frame frame { {}, box.size() };
        DrawFrame(frame.calls, { box.width(), box.height(), 60, 30, 130, View::ThirdLaw }, sectors,
            counter);
        return frame;
    };
    box.SetFrameSource(compose);
    box.resize(707, 524);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QImage whole = DrawnWhole(*box.ShownFrame(), box.FrameSize());
    for (const QSize smaller : { QSize(500, 400), QSize(300, 140), QSize(120, 60) }) {
        failing = true;
        box.resize(smaller);
        QTest::qWait(20);
        const QImage shown
            = WindowBuffer(box).copy(box.rect()).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, whole.copy(box.rect())) << smaller.width() << "x" << smaller.height();
    }
}

// A finger resting on the area asks for its menu at that point, as a right click does; a tap, a
// finger that moves, and a mouse held down ask for none. Within the system's hold time and a
// second more: Qt's own timer decides.
struct HoldCase {
    const char* name;
    bool touch;
    QPoint moveBy;
    bool lifted; // before the hold time is up
    bool asks;
};

class Held : public ShownBox, public testing::WithParamInterface<HoldCase> { };

TEST_P(Held, AsksForTheMenuOnlyWhenAFingerRests) {
    box.setContextMenuPolicy(Qt::CustomContextMenu);
    std::optional<QPoint> asked;
    QObject::connect(
        &box, &QWidget::customContextMenuRequested, [&](const QPoint& at) { asked = at; });
    static QPointingDevice* const touchScreen = QTest::createTouchDevice();
    const HoldCase& c = GetParam();
    const QPoint at(12, 9);
    if (c.touch) {
        QTest::touchEvent(&box, touchScreen).press(0, at, &box);
        if (!c.moveBy.isNull())
            QTest::touchEvent(&box, touchScreen).move(0, at + c.moveBy, &box);
        if (c.lifted)
            QTest::touchEvent(&box, touchScreen).release(0, at + c.moveBy, &box);
    } else {
        QTest::mousePress(&box, Qt::LeftButton, {}, at);
    }
    const int hold = QGuiApplication::styleHints()->mousePressAndHoldInterval();
    (void)QTest::qWaitFor([&] { return asked.has_value(); }, hold + 1000);
    EXPECT_EQ(asked.has_value(), c.asks);
    if (c.asks && asked) {
        EXPECT_EQ(*asked, at);
    }
    if (c.touch && !c.lifted)
        QTest::touchEvent(&box, touchScreen).release(0, at + c.moveBy, &box);
    else if (!c.touch)
        QTest::mouseRelease(&box, Qt::LeftButton, {}, at);
}

INSTANTIATE_TEST_SUITE_P(PaintBox, Held,
    testing::Values(HoldCase { "finger_rests", true, {}, false, true },
        HoldCase { "finger_trembles", true, { 1, 1 }, false, true },
        HoldCase { "tap", true, {}, true, false },
        HoldCase { "finger_moves_on", true, { 20, 0 }, false, false },
        HoldCase { "mouse_held", false, {}, false, false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
