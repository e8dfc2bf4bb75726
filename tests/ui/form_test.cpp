#include "form_fixture.h"
#include "platform/button.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>

namespace {

TEST_F(FormTest, StartsWithTheDesignTimeValues) {
    EXPECT_EQ(form->windowTitle(), "Keplersche Gesetze");
    EXPECT_EQ(form->size(), QSize(871, 524));
    EXPECT_EQ(form->PaintBox1->geometry(), QRect(0, 0, 707, 524));
    EXPECT_EQ(form->Panel1->geometry(), QRect(707, 0, 164, 524));
    EXPECT_EQ(Text(form->SpinEdit1), "60");
    EXPECT_EQ(Text(form->SpinEdit2), "60");
    EXPECT_EQ(Text(form->SpinEdit3), "60");
    EXPECT_TRUE(form->RadioButton1->isChecked());
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(form->Button1->text(), "Simulation");
    EXPECT_EQ(form->Label2->text(), QString::fromUtf8("Winkel in °"));
    EXPECT_EQ(form->Label1->buddy(), form->SpinEdit1);
    EXPECT_EQ(form->SpinEdit3->geometry(), QRect(96, 56, 56, 26));
    EXPECT_EQ(Shown(), ExpectedFrame(60, 60, 60));
}

// The spin edits' texts skip the shaper, yet keep the window's font.
TEST_F(FormTest, SpinEditsShowTheWindowsFont) {
    for (const TSpinEdit* edit : { form->SpinEdit1, form->SpinEdit2, form->SpinEdit3 }) {
        const QFont font = edit->Editor()->font();
        EXPECT_EQ(font.family(), form->font().family());
        EXPECT_EQ(font.pixelSize(), form->font().pixelSize());
        EXPECT_EQ(font.pixelSize(), 13);
    }
}

TEST_F(FormTest, BuildingTheWindowDrawsNoFrame) {
    TForm1 hidden({ errorBox, counter });
    EXPECT_TRUE(hidden.PaintBox1->FrameSize().isEmpty());
}

TEST_F(FormTest, TabVisitsTheControlsInOrder) {
    form->Button1->setFocus(Qt::TabFocusReason);
    const std::vector<QWidget*> expected { form->SpinEdit1->Editor(), form->SpinEdit2->Editor(),
        form->RadioButton1, form->SpinEdit3->Editor(), form->Button1 };
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
    }
}

TEST_F(FormTest, TabReachesTheSelectedViewOnly) {
    form->RadioButton3->setChecked(true);
    form->SpinEdit2->Editor()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->RadioButton3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->SpinEdit3->Editor());
}

TEST_F(FormTest, ArrowKeysMoveWithinTheViews) {
    form->RadioButton1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->RadioButton1, Qt::Key_Down);
    EXPECT_TRUE(form->RadioButton2->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), form->RadioButton2);
}

// Typing 150 is not clamped while typing: 1 and 15 draw, 150 fails once, and leaving the
// control sets 98. The box's text stays the program's; a screen reader is told besides what
// is wrong and what is allowed.
TEST_F(FormTest, TypingAnEccentricityOutOfRange) {
    QLineEdit* edit = form->SpinEdit1->Editor();
    edit->setFocus(Qt::MouseFocusReason);
    edit->clear();
    QTest::keyClick(edit, Qt::Key_1);
    EXPECT_EQ(Shown(), ExpectedFrame(1, 60, 60));
    QTest::keyClick(edit, Qt::Key_5);
    EXPECT_EQ(Shown(), ExpectedFrame(15, 60, 60));
    QTest::keyClick(edit, Qt::Key_0);
    Settle();
    EXPECT_EQ(Shown(), ExpectedFrame(15, 60, 60))
        << "the failed frame leaves the last one on screen";
    EXPECT_EQ(errorBox.shown, QStringList { QString::fromUtf8("Ungültige Gleitkommaoperation") });
    EXPECT_EQ(errorBox.explanations,
        QStringList { QString::fromUtf8("Exzentrizität 1: erlaubt sind 0 bis 98 %") });

    form->SpinEdit2->Editor()->setFocus(Qt::TabFocusReason);
    Settle();
    EXPECT_EQ(Text(form->SpinEdit1), "98");
    EXPECT_EQ(Shown(), ExpectedFrame(98, 60, 60));
    EXPECT_EQ(errorBox.shown.size(), 1);
}

TEST_F(FormTest, ClearedEccentricityDrawsACircleAndStaysEmpty) {
    form->SpinEdit1->Editor()->setFocus(Qt::MouseFocusReason);
    form->SpinEdit1->Editor()->clear();
    EXPECT_EQ(Shown(), ExpectedFrame(0, 60, 60));
    form->SpinEdit3->Editor()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Text(form->SpinEdit1), "");
    form->SpinEdit3->SetValue(61);
    EXPECT_EQ(Shown(), ExpectedFrame(0, 60, 61));
}

TEST_F(FormTest, ViewSwitchShowsWithTheNextFrame) {
    const QImage before = Shown();
    form->RadioButton3->click();
    EXPECT_EQ(Shown(), before);
    form->SpinEdit3->SetValue(61);
    EXPECT_EQ(Shown(), ExpectedFrame(60, 60, 61, View::ThirdLaw));
}

TEST_F(FormTest, ResizeRefitsTheOrbit) {
    form->resize(1100, 700);
    QTest::qWait(50);
    EXPECT_EQ(form->PaintBox1->size(), QSize(936, 700));
    EXPECT_EQ(form->Panel1->geometry(), QRect(936, 0, 164, 700));
    EXPECT_EQ(Shown(), ExpectedFrame(60, 60, 60));
}

TEST_F(FormTest, ZeroSizedDrawingAreaDrawsNothing) {
    form->resize(100, 300);
    QTest::qWait(50);
    EXPECT_EQ(form->PaintBox1->width(), 0);
    form->SpinEdit1->Editor()->setText("150");
    form->SpinEdit3->SetValue(10);
    Settle();
    EXPECT_TRUE(errorBox.shown.isEmpty());
}

TEST_F(FormTest, UpAtTheMaximumDrawsNothing) {
    form->SpinEdit1->SetValue(98);
    form->RadioButton2->click();
    form->SpinEdit3->SetValue(20);
    counter.now += 10;
    form->SpinEdit3->SetValue(21);
    ASSERT_EQ(form->Sectors().Sector1.Count, 1);
    MarkShownFrame();
    QTest::keyClick(form->SpinEdit1->Editor(), Qt::Key_Up);
    EXPECT_TRUE(MarkStillShown());
    EXPECT_EQ(form->Sectors().Sector1.Count, 1);
}

TEST_F(FormTest, EccentricityChangeEmptiesTheSectorsInAnyView) {
    form->RadioButton2->click();
    form->SpinEdit3->SetValue(20);
    counter.now += 10;
    form->SpinEdit3->SetValue(21);
    ASSERT_EQ(form->Sectors().Sector1.Count, 1);
    form->RadioButton1->click();
    form->SpinEdit2->SetValue(50);
    EXPECT_EQ(form->Sectors().Sector1.Count, 0);
    EXPECT_NE(form->Sectors().Sector1.Start, 0) << "the start reading is kept";
}

TEST_F(FormTest, ShowingTheWindowEmptiesTheSectors) {
    form->RadioButton2->click();
    form->SpinEdit3->SetValue(20);
    counter.now += 10;
    form->SpinEdit3->SetValue(21);
    counter.now += 1000; // past the half second, so that the repaint on showing records nothing
    form->hide();
    form->show();
    EXPECT_EQ(form->Sectors().Sector1.Count, 0);
}

TEST_F(FormTest, RefusedKeyBeeps) {
    QTest::keyClick(form->SpinEdit3->Editor(), Qt::Key_A);
    EXPECT_EQ(beeps, 1);
}

} // namespace
