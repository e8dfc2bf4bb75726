// The window as a screen reader and a keyboard user meet it.
#include "form_fixture.h"
#include "platform/accessibility.h"
#include "platform/button.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <set>
#include <vector>

namespace {

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString Description(const TForm1& form) {
    return Accessible(form.PaintBox1)->text(QAccessible::Description);
}

// Tab reaches the selected view and the arrow keys the others. Each is named as a voice reads
// it right, where the caption abbreviates.
TEST_F(FormTest, EveryControlTheKeyboardReachesHasAName) {
    std::set<QString> names;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (widget->focusPolicy() != Qt::NoFocus && widget->isVisibleTo(form.get()))
            names.insert(Accessible(widget)->text(QAccessible::Name));
    }
    const std::set<QString> expected { "Simulation", QString::fromUtf8("Exzentrizität 1"),
        QString::fromUtf8("Winkel in °"), QString::fromUtf8("Exzentrizität 2"), "1. Gesetz",
        "2. Gesetz", "3. Gesetz" };
    EXPECT_EQ(names, expected);
    EXPECT_EQ(Accessible(form->SpinEdit3->Editor())->text(QAccessible::Name),
        QString::fromUtf8("Winkel in °"));
    EXPECT_EQ(Accessible(form->SpinEdit2->Editor())->text(QAccessible::Name),
        QString::fromUtf8("Exzentrizität 2"));
    EXPECT_EQ(form->Label3->text(), "Exzentr. 2") << "the caption stays";
}

// Each spin button says what it sets and the values it allows.
TEST_F(FormTest, EverySpinButtonIsDescribedWithItsRange) {
    const auto description = [](const TSpinEdit* edit) {
        return Accessible(edit->Editor())->text(QAccessible::Description);
    };
    EXPECT_EQ(description(form->SpinEdit1), "die Bahn des Planeten, 0 bis 98 %");
    EXPECT_EQ(
        description(form->SpinEdit2), "die Bahn des zweiten Planeten im 3. Gesetz, 0 bis 98 %");
    EXPECT_EQ(description(form->SpinEdit3),
        QString::fromUtf8("wo der Planet steht, 0 bis 360°; 0° ist der sonnennächste Punkt"));
}

// The tree as a screen reader steps through it element by element: the panel's controls top
// to bottom, one element each (the spin edits' labels are their names), then the picture they
// describe. What Qt hands to AT-SPI on Linux and to UI Automation on Windows.
TEST_F(FormTest, EveryControlIsOneElementInReadingOrder) {
    QAccessibleInterface* window = Accessible(form.get());
    ASSERT_EQ(window->childCount(), 2);
    EXPECT_EQ(window->child(1), Accessible(form->PaintBox1));
    QAccessibleInterface* panel = window->child(0);
    ASSERT_EQ(panel->object(), form->Panel1);
    QStringList elements;
    for (int i = 0; i < panel->childCount(); ++i) {
        QAccessibleInterface* control = panel->child(i);
        elements
            << QStringLiteral("%1 %2").arg(control->role()).arg(control->text(QAccessible::Name));
        EXPECT_EQ(control->parent(), panel) << i;
        EXPECT_EQ(panel->indexOfChild(control), i);
        EXPECT_EQ(control->childCount(), 0) << i;
    }
    const auto element = [](QAccessible::Role role, const char* name) {
        return QStringLiteral("%1 %2").arg(role).arg(QString::fromUtf8(name));
    };
    EXPECT_EQ(elements,
        (QStringList { element(QAccessible::SpinBox, "Exzentrizität 1"),
            element(QAccessible::SpinBox, "Winkel in °"),
            element(QAccessible::SpinBox, "Exzentrizität 2"),
            element(QAccessible::Button, "Simulation"),
            element(QAccessible::RadioButton, "1. Gesetz"),
            element(QAccessible::RadioButton, "2. Gesetz"),
            element(QAccessible::RadioButton, "3. Gesetz") }))
        << qPrintable(elements.join(" | "));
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
    Accessible(form->SpinEdit3->Editor())->valueInterface()->setCurrentValue(180);
    EXPECT_EQ(Text(form->SpinEdit3), "180");
    EXPECT_EQ(Shown(), ExpectedFrame(60, 60, 180));
}

struct DescriptionCase {
    const char* name;
    QRadioButton* TForm1::*view;
    const char* says; // UTF-8, besides the view, the eccentricity and the angle
    const char* chosen; // UTF-8, told of the view chosen until a frame shows it
};

class DrawingAreaDescription : public FormTest,
                               public testing::WithParamInterface<DescriptionCase> { };

// The drawing area says what the frame on screen shows, and the button its brief words: a view
// chosen shows with the next frame, and until then the button says it is chosen, so that the
// ear hears no contradiction between the button and the picture.
TEST_P(DrawingAreaDescription, FollowsTheFrame) {
    EXPECT_EQ(Accessible(form->PaintBox1)->text(QAccessible::Name), "Planetenbahn");
    EXPECT_TRUE(Description(*form).startsWith("1. Gesetz")) << qPrintable(Description(*form));
    const QString before = Accessible(form->Button1)->text(QAccessible::Description);
    (form.get()->*GetParam().view)->setFocus(Qt::TabFocusReason);
    (form.get()->*GetParam().view)->click();
    EXPECT_EQ(Accessible(form->Button1)->text(QAccessible::Description).toStdString(),
        (before + QString::fromUtf8(GetParam().chosen)).toStdString());
    form->SpinEdit3->SetValue(61);
    const QString after = Description(*form);
    EXPECT_FALSE(after.contains(QString::fromUtf8("gewählt"))) << qPrintable(after);
    EXPECT_TRUE(after.contains(QString::fromUtf8("Exzentrizität 60 %"))) << qPrintable(after);
    EXPECT_TRUE(after.contains(QString::fromUtf8("bei 61°"))) << qPrintable(after);
    EXPECT_TRUE(after.contains(QString::fromUtf8(GetParam().says))) << qPrintable(after);
}

INSTANTIATE_TEST_SUITE_P(FormTest, DrawingAreaDescription,
    testing::Values(DescriptionCase { "first_law", &TForm1::RadioButton1, "1. Gesetz", "" },
        DescriptionCase { "second_law", &TForm1::RadioButton2, "Flächen: die gelbe leer",
            " 2. Gesetz gewählt; es erscheint mit dem nächsten Bild." },
        DescriptionCase { "third_law", &TForm1::RadioButton3,
            "zweite Bahn innen mit der Exzentrizität 60 %",
            " 3. Gesetz gewählt; es erscheint mit dem nächsten Bild." }),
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

namespace {

QString ButtonDescription(const TForm1& form) {
    return Accessible(form.Button1)->text(QAccessible::Description);
}

// The picture is out of the keyboard's reach (no tab stop), so the Simulation button is
// described by it: the focus coming to the button tells what changed, in the words that lead
// the picture's whole description.
TEST_F(FormTest, SimulationButtonIsDescribedByThePicture) {
    const auto leadsThePicture
        = [&] { return Description(*form).startsWith("1. Gesetz. " + ButtonDescription(*form)); };
    EXPECT_TRUE(leadsThePicture()) << qPrintable(ButtonDescription(*form));
    form->SpinEdit3->Editor()->setFocus(Qt::TabFocusReason);
    form->SpinEdit3->SetValue(90);
    EXPECT_TRUE(leadsThePicture()) << qPrintable(ButtonDescription(*form));
    EXPECT_TRUE(ButtonDescription(*form).startsWith(QString::fromUtf8("Planet bei 90°")));
}

// While the button has the focus, its description waits (a screen reader may read out each
// change of the focused control's description; the stopped animation's announcement tells its
// frame); the focus coming back to the button finds it telling the frame on screen.
TEST_F(FormTest, FocusedButtonsDescriptionWaitsForTheFocusToComeBack) {
    form->Button1->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(form->Button1->hasFocus());
    const QString before = ButtonDescription(*form);
    QTest::keyClick(form->Button1, Qt::Key_Space);
    ASSERT_TRUE(form->Timer1->Enabled());
    for (int tick = 0; tick < 100; ++tick) {
        counter.now += TForm1::kTimerIntervalMs;
        form->Timer1Timer();
    }
    EXPECT_NE(Description(*form), before) << "the picture's description follows the frame";
    QTest::keyClick(form->Button1, Qt::Key_Space);
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(ButtonDescription(*form), before);
    form->SpinEdit3->Editor()->setFocus(Qt::BacktabFocusReason);
    form->Button1->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(ButtonDescription(*form).startsWith(QString::fromUtf8("Planet bei 160°")))
        << qPrintable(ButtonDescription(*form));
}

// The second law told: after a revolution in the second-law view, with both sectors recorded,
// the description gives each one's area as a share of the ellipse's, and the two agree within
// a few per cent, as equal areas in equal times should.
TEST_F(FormTest, RecordedSectorsAreasAreToldAndAgree) {
    form->RadioButton2->click();
    form->Button1->click();
    for (int tick = 0; tick < 580; ++tick) { // from 60° round to 280°, both sectors recorded
        counter.now += TForm1::kTimerIntervalMs;
        form->Timer1Timer();
    }
    form->Button1->click();
    const QString description = Description(*form);
    static const QRegularExpression share(
        QString::fromUtf8("aufgezeichnet, (\\d+),(\\d) % der Ellipse"));
    std::vector<double> shares;
    for (const QRegularExpressionMatch& match : share.globalMatch(description))
        shares.push_back(match.captured(1).toDouble() + match.captured(2).toDouble() / 10);
    ASSERT_EQ(shares.size(), 2u) << qPrintable(description);
    EXPECT_GT(shares[0], 1.0) << qPrintable(description);
    EXPECT_NEAR(shares[0], shares[1], 0.05 * shares[0]) << qPrintable(description);
}

// A lesson, not a clock: while the animation runs, the angle's changes are held back from
// assistive technology (the description's pace tells them); stopped, each change reaches it.
TEST_F(FormTest, RunningAngleIsHeldBackFromAssistiveTechnology) {
    auto AngleChangeReaches = [&] {
        const QAccessibleValueChangeEvent change(form->SpinEdit3->Editor(), 0);
        return ReachesAssistiveTechnology(change);
    };
    EXPECT_TRUE(AngleChangeReaches());
    form->Button1->click();
    EXPECT_FALSE(AngleChangeReaches());
    form->Button1->click();
    EXPECT_TRUE(AngleChangeReaches());
}

} // namespace

namespace {

// F1 opens the help wherever the focus is: the keys, what each control sets and what the
// sound means, shown as the window writes them and spoken as a voice reads them.
TEST(FormHelp, F1OpensTheHelpWithItsSpokenForm) {
    FakeErrorBox errorBox;
    ManualCounter counter;
    QStringList shown, spoken;
    FormServices services { errorBox, counter, [] {} };
    services.showHelp = [&](QWidget&, const QString& text, const QString& voiced) {
        shown << text;
        spoken << voiced;
    };
    TForm1 form(services);
    ASSERT_TRUE(ShowActive(form));
    form.SpinEdit2->Editor()->setFocus();
    QTest::keyClick(form.SpinEdit2->Editor(), Qt::Key_F1);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(form.SpinEdit2->Editor()->text(), "60") << "the key is the window's";
    EXPECT_TRUE(shown[0].contains(QString::fromUtf8("Exzentr. 2: die Bahn des zweiten Planeten im "
                                                    "3. Gesetz, 0 bis 98 %")));
    EXPECT_TRUE(shown[0].contains(QString::fromUtf8("Strg+B: liest die ganze Beschreibung")));
    EXPECT_TRUE(shown[0].contains(QString::fromUtf8("Glockenton")));
    EXPECT_TRUE(spoken[0].contains(QString::fromUtf8("Exzentrizität 2: die Bahn")));
    EXPECT_TRUE(spoken[0].contains(QString::fromUtf8("Steuerung B: liest")));
    EXPECT_FALSE(spoken[0].contains(QString::fromUtf8("Strg"))) << qPrintable(spoken[0]);
}

// Ctrl+B reads out the whole description, which the button's brief words leave out.
TEST(FormHelp, CtrlBTellsTheWholeDescription) {
    FakeErrorBox errorBox;
    ManualCounter counter;
    QStringList told;
    TForm1 form(FormServices { errorBox, counter, [] {}, TTimer::StartSystemTimer,
        [&](QWidget*, const QString& text) { told << text; } });
    ASSERT_TRUE(ShowActive(form));
    form.Button1->setFocus();
    QTest::keyClick(form.Button1, Qt::Key_B, Qt::ControlModifier);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], Description(form));
    EXPECT_TRUE(told[0].contains(QString::fromUtf8("0° ist der sonnennächste Punkt")));
}

} // namespace
