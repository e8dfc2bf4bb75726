#include "form_fixture.h"
#include "platform/button.h"

#include <QApplication>

namespace {

void TypeIntoFirstEccentricity(TForm1& form, const char* text) {
    form.SpinEdit1->Editor()->setFocus(Qt::MouseFocusReason);
    form.SpinEdit1->Editor()->setText(text);
}

TEST_F(FormTest, FailuresWhileTheBoxIsOpenOpenNoOtherBox) {
    errorBox.whileOpen = [this] {
        for (int angle = 0; angle < 5; ++angle)
            form->Timer1Timer();
        form->PaintBox1->repaint();
        form->Button1Click(); // a click behind the box, as the desktop may still deliver one
        Settle();
    };
    TypeIntoFirstEccentricity(*form, "150");
    Settle();
    EXPECT_EQ(errorBox.shown.size(), 1);
}

// The repaint after the box closes runs the frame again; the same failure for the same input
// does not reopen the box, so the user can get back to the control.
TEST_F(FormTest, RepeatedFailureForTheSameInputIsShownOnce) {
    TypeIntoFirstEccentricity(*form, "150");
    Settle();
    for (int i = 0; i < 10; ++i) {
        form->PaintBox1->repaint();
        form->Timer1Timer();
        Settle();
    }
    EXPECT_EQ(errorBox.shown.size(), 1);
}

TEST_F(FormTest, FailureIsShownAgainAfterAGoodFrame) {
    TypeIntoFirstEccentricity(*form, "150");
    Settle();
    TypeIntoFirstEccentricity(*form, "15");
    TypeIntoFirstEccentricity(*form, "150");
    Settle();
    EXPECT_EQ(errorBox.shown.size(), 2);
}

TEST_F(FormTest, AnotherFailingInputIsANewFailure) {
    TypeIntoFirstEccentricity(*form, "150");
    Settle();
    form->SpinEdit2->Editor()->setText("200");
    Settle();
    EXPECT_EQ(errorBox.shown.size(), 2);
}

TEST_F(FormTest, DivisionByZeroIsReported) {
    form->resize(871, 70);
    QTest::qWait(50);
    TypeIntoFirstEccentricity(*form, "100");
    Settle();
    EXPECT_EQ(errorBox.shown, QStringList { "Gleitkommadivision durch Null" });
}

} // namespace
