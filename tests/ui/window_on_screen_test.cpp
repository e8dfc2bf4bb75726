// The window as it opens on the one screen of the offscreen platform that QT_QPA_PLATFORM
// names, with the platform's window frames: whole on the screen, and centred where it fits,
// with the frame at the screen's own pixels.
#include "active_window.h"
#include "fake_error_box.h"
#include "manual_counter.h"
#include "platform/paint_box.h"
#include "ui/form.h"

#include <QScreen>
#include <gtest/gtest.h>

namespace {

TEST(WindowOnScreen, IsWholeOnTheScreenAndCentredWhereItFits) {
    FakeErrorBox errorBox;
    ManualCounter counter;
    TForm1 form({ errorBox, counter });
    ASSERT_TRUE(ShowActive(form));
    QTest::qWait(20);
    const QRect available = form.screen()->availableGeometry();
    const QRect frame = form.frameGeometry();
    ASSERT_NE(frame, form.geometry()) << "the platform draws window frames";
    EXPECT_TRUE(available.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " "
                                           << frame.width() << "x" << frame.height();
    const bool fits = frame.width() - form.width() + 871 <= available.width()
        && frame.height() - form.height() + 524 <= available.height();
    if (fits) {
        EXPECT_EQ(form.size(), QSize(871, 524));
        EXPECT_LE(
            std::abs((frame.left() - available.left()) - (available.right() - frame.right())), 1);
        EXPECT_LE(
            std::abs((frame.top() - available.top()) - (available.bottom() - frame.bottom())), 1);
    } else {
        EXPECT_LT(form.width() * form.height(), 871 * 524);
    }
    EXPECT_EQ(form.PaintBox1->size(), QSize(form.width() - TForm1::kPanelWidth, form.height()))
        << "the drawing area refits";
    // The frame at the screen's own pixels.
    const QImage& shown = form.PaintBox1->Frame();
    EXPECT_EQ(shown.devicePixelRatio(), form.devicePixelRatioF());
    EXPECT_EQ(shown.deviceIndependentSize().toSize(), form.PaintBox1->size());
}

} // namespace
