#pragma once

#include "active_window.h"
#include "device_region.h"
#include "fake_error_box.h"
#include "manual_counter.h"
#include "platform/paint_box.h"
#include "platform/spin_edit.h"
#include "raster/display_list.h"
#include "ui/form.h"
#include "ui/picture_actions.h"
#include "whole_frame.h"

#include <QAction>
#include <QBackingStore>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The main window on the offscreen screen, with the error box, the counter and the beep
// replaced by ones the test can read.
class FormTest : public testing::Test {
protected:
    void SetUp() override { Create(); }

    void Create(TTimer::Starter startTimer = TTimer::StartSystemTimer) {
        form = std::make_unique<TForm1>(
            FormServices { errorBox, counter, [this] { ++beeps; }, startTimer });
        ASSERT_TRUE(ShowActive(*form));
    }

    // The window with a timer that counts as running but never ticks (the test ticks it), and
    // what it tells assistive technology written down.
    void CreateTicked(QStringList& told) {
        form = std::make_unique<TForm1>(
            FormServices { errorBox, counter, [] {}, [](QTimer&) { return true; },
                [&told](QWidget*, const QString& text) { told << text; } });
        ASSERT_TRUE(ShowActive(*form));
    }
    // Lets queued work run: error reports are shown once the handler has ended.
    static void Settle() { QCoreApplication::processEvents(); }

    // The frame the window should show for these inputs, drawn on its own.
    QImage ExpectedFrame(
        std::int32_t p1, std::int32_t p2, std::int32_t angle, View view = View::FirstLaw) const {
        const QSize size = form->PaintBox1->size();
        DisplayList calls;
        SectorState sectors;
        DrawFrame(calls, { size.width(), size.height(), p1, p2, angle, view }, sectors, counter);
        return DrawnWhole(calls, size);
    }

    // Device pixels of the window's buffer to a logical pixel.
    qreal Ratio() const { return WindowBuffer().devicePixelRatio(); }
    // What the window's buffer shows of the drawing area, at its own pixels.
    QImage Shown() const {
        const QPoint at = form->PaintBox1->mapTo(form.get(), QPoint());
        const QRect area(DeviceRegion(QRect(at, QSize(1, 1)), Ratio()).boundingRect().topLeft(),
            DeviceSize(form->PaintBox1->size(), Ratio()));
        QImage shown = WindowBuffer().copy(area).convertToFormat(QImage::Format_RGB32);
        shown.setDevicePixelRatio(1);
        return shown;
    }
    // The calls of the frame on screen drawn whole on a fresh image, at the buffer's pixels.
    QImage ShownFrameDrawnWhole() const {
        return DrawnWhole(*form->ShownFrame(), form->PaintBox1->FrameSize(), Ratio());
    }
    // Marks the top-left pixel of the shown frame in the window's buffer, where only a new
    // frame overwrites it.
    void MarkShownFrame() { WindowBuffer().setPixelColor(0, 0, Qt::magenta); }
    bool MarkStillShown() const { return WindowBuffer().pixelColor(0, 0) == QColor(Qt::magenta); }
    QImage& WindowBuffer() const {
        return *static_cast<QImage*>(form->backingStore()->paintDevice());
    }
    static QString Text(const TSpinEdit* edit) { return edit->Editor()->text(); }
    // An item of the picture's menu or its submenus, or of the window's keys, by its text
    // without the key; null where there is none.
    QAction* Item(const QString& named) const {
        for (QAction* item : form->Pictures().Menu()->findChildren<QAction*>())
            if (item->text().section(u'\t', 0, 0) == named)
                return item;
        for (QAction* item : form->actions())
            if (item->text().section(u'\t', 0, 0) == named)
                return item;
        return nullptr;
    }

    FakeErrorBox errorBox;
    ManualCounter counter;
    int beeps = 0;
    std::unique_ptr<TForm1> form;
};
