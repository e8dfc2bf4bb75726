// The window as a screen reader and a keyboard user meet it.
#include "form_fixture.h"
#include "platform/button.h"

#include <QAccessible>
#include <QApplication>
#include <QRadioButton>
#include <set>

namespace {

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString Description(const TForm1& form) {
    return Accessible(form.PaintBox1)->text(QAccessible::Description);
}

// Tab reaches the selected view and the arrow keys the others.
TEST_F(FormTest, EveryControlTheKeyboardReachesHasAName) {
    std::set<QString> names;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (widget->focusPolicy() != Qt::NoFocus && widget->isVisibleTo(form.get()))
            names.insert(Accessible(widget)->text(QAccessible::Name));
    }
    const std::set<QString> expected { "Simulation", "Exzentr. 1", QString::fromUtf8("Winkel in °"),
        "Exzentr. 2", "1.Gesetz", "2.Gesetz", "3.Gesetz" };
    EXPECT_EQ(names, expected);
    EXPECT_EQ(
        Accessible(form->SpinEdit3)->text(QAccessible::Name), QString::fromUtf8("Winkel in °"));
    EXPECT_EQ(Accessible(form->SpinEdit2)->text(QAccessible::Name), "Exzentr. 2");
}

TEST_F(FormTest, SimulationIsPressedThroughItsAccessibleAction) {
    QAccessibleActionInterface* actions = Accessible(form->Button1)->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The press shows the button down for a moment, then clicks.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->Timer1->Enabled(); }));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Timer1->Enabled(); }));
}

TEST_F(FormTest, EnterAndSpacePressTheFocusedButton) {
    form->Button1->setFocus(Qt::TabFocusReason);
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space }) {
        const bool before = form->Timer1->Enabled();
        QTest::keyClick(form->Button1, key);
        EXPECT_NE(form->Timer1->Enabled(), before) << "key " << key;
    }
}

TEST_F(FormTest, AssistiveTechnologySetsAValueAsTheUserWould) {
    Accessible(form->SpinEdit3)->valueInterface()->setCurrentValue(180);
    EXPECT_EQ(Text(form->SpinEdit3), "180");
    EXPECT_EQ(Shown(), ExpectedFrame(60, 60, 180));
}

struct DescriptionCase {
    const char* name;
    QRadioButton* TForm1::*view;
    const char* says; // UTF-8, besides the view, the eccentricity and the angle
};

class DrawingAreaDescription : public FormTest,
                               public testing::WithParamInterface<DescriptionCase> { };

// The drawing area says what the frame on screen shows: a view chosen shows, and is told, with
// the next frame.
TEST_P(DrawingAreaDescription, FollowsTheFrame) {
    EXPECT_EQ(Accessible(form->PaintBox1)->text(QAccessible::Name), "Planetenbahn");
    const QString before = Description(*form);
    EXPECT_TRUE(before.startsWith("1. Gesetz")) << qPrintable(before);
    (form.get()->*GetParam().view)->click();
    EXPECT_EQ(Description(*form), before);
    form->SpinEdit3->SetValue(61);
    const QString after = Description(*form);
    EXPECT_TRUE(after.contains(QString::fromUtf8("Exzentrizität 60 %"))) << qPrintable(after);
    EXPECT_TRUE(after.contains(QString::fromUtf8("bei 61°"))) << qPrintable(after);
    EXPECT_TRUE(after.contains(QString::fromUtf8(GetParam().says))) << qPrintable(after);
}

INSTANTIATE_TEST_SUITE_P(FormTest, DrawingAreaDescription,
    testing::Values(DescriptionCase { "first_law", &TForm1::RadioButton1, "1. Gesetz" },
        DescriptionCase { "second_law", &TForm1::RadioButton2, "Flächen: die gelbe leer" },
        DescriptionCase {
            "third_law", &TForm1::RadioButton3, "zweite Bahn mit der Exzentrizität 60 %" }),
    [](const testing::TestParamInfo<DescriptionCase>& info) { return info.param.name; });

// While the animation runs the description changes twice a second at most, not with each of
// the hundred frames; stopped, it tells the frame on screen.
TEST_F(FormTest, DescriptionFollowsTheRunningAnimationAtAReadablePace) {
    form->Button1->click();
    ASSERT_TRUE(form->Timer1->Enabled());
    QStringList told { Description(*form) };
    for (int tick = 0; tick < 100; ++tick) { // one second
        counter.now += TForm1::kTimerIntervalMs;
        form->Timer1Timer();
        if (Description(*form) != told.back())
            told.append(Description(*form));
    }
    EXPECT_GE(told.size(), 2);
    EXPECT_LE(told.size(), 3) << qPrintable(told.join('\n'));
    form->Button1->click();
    EXPECT_TRUE(Description(*form).contains(QString::fromUtf8("bei 160°")))
        << qPrintable(Description(*form));
}

} // namespace
