// The window as it opens on the one screen of the offscreen platform that QT_QPA_PLATFORM
// names, with the platform's window frames: whole on the screen, and centred where it fits,
// with the frame at the screen's own pixels.
#include "active_window.h"
#include "fake_error_box.h"
#include "manual_counter.h"
#include "platform/paint_box.h"
#include "platform/spin_edit.h"
#include "raster/display_list.h"
#include "render/frame.h"
#include "ui/form.h"
#include "whole_frame.h"

#include <QBackingStore>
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
    EXPECT_EQ(form.PaintBox1->FrameSize(), form.PaintBox1->size());
    // The window's buffer holds the frame. (On a scaled screen the offscreen platform's buffer
    // has logical pixels; the end-to-end test reads a scaled window's own.)
    const QImage& buffer = *static_cast<QImage*>(form.backingStore()->paintDevice());
    if (form.devicePixelRatioF() == 1) {
        const QSize size = form.PaintBox1->size();
        DisplayList calls;
        SectorState sectors;
        DrawFrame(calls,
            { size.width(), size.height(), form.SpinEdit1->Value(), form.SpinEdit2->Value(),
                form.SpinEdit3->Value(), View::FirstLaw },
            sectors, counter);
        const QImage expected = DrawnWhole(calls, size);
        const QRect area(form.PaintBox1->mapTo(&form, QPoint()), size);
        EXPECT_EQ(buffer.copy(area).convertToFormat(QImage::Format_RGB32), expected);
    }
}

} // namespace
