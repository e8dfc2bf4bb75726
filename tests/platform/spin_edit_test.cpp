#include "active_window.h"
#include "platform/spin_edit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A window with an eccentricity edit (0…98, showing 60) and a second control to take the focus.
class SpinEditTest : public testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 100);
        edit = new TSpinEdit(0, 98, 60, &window);
        edit->setGeometry(10, 10, 56, 26);
        edit->SetMaxLength(95);
        edit->SetBeep([this] { ++beeps; });
        other = new QLineEdit(&window);
        other->setGeometry(10, 50, 56, 26);
        ASSERT_TRUE(ShowActive(window));
        edit->Editor()->setFocus(Qt::OtherFocusReason);
    }

    QString Text() const { return edit->Editor()->text(); }

    QWidget window;
    TSpinEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    int beeps = 0;
};

struct ReadCase {
    const char* text;
    std::int32_t value;
};

class SpinEditReading : public SpinEditTest, public testing::WithParamInterface<ReadCase> { };

TEST_P(SpinEditReading, ReadsTheTextUnclamped) {
    edit->Editor()->setText(GetParam().text);
    EXPECT_EQ(edit->Value(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(SpinEdit, SpinEditReading,
    testing::Values(ReadCase { "60", 60 }, ReadCase { "150", 150 }, ReadCase { "-5", -5 },
        ReadCase { "$10", 16 }, ReadCase { "", 0 }, ReadCase { "-", 0 }, ReadCase { "12a", 0 },
        ReadCase { "1,5", 0 }, ReadCase { "99999999999", 0 }));

struct SetCase {
    std::int64_t value;
    const char* text;
    int changes;
};

class SpinEditSetting : public SpinEditTest, public testing::WithParamInterface<SetCase> { };

TEST_P(SpinEditSetting, ClampsAndSignalsOnlyARealChange) {
    QSignalSpy changed(edit, &TSpinEdit::Changed);
    edit->SetValue(GetParam().value);
    EXPECT_EQ(Text(), GetParam().text);
    EXPECT_EQ(changed.count(), GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(SpinEdit, SpinEditSetting,
    testing::Values(SetCase { 61, "61", 1 }, SetCase { 150, "98", 1 }, SetCase { -4, "0", 1 },
        SetCase { 60, "60", 0 }, SetCase { 2147483648LL, "98", 1 }));

struct TypingCase {
    const char* name;
    const char* start;
    const char* typed;
    const char* text;
    int changes;
    int beeps;
};

class SpinEditTyping : public SpinEditTest, public testing::WithParamInterface<TypingCase> { };

TEST_P(SpinEditTyping, FiltersKeysAndDoesNotClamp) {
    const TypingCase& c = GetParam();
    edit->Editor()->setText(c.start);
    QSignalSpy changed(edit, &TSpinEdit::Changed);
    QTest::keyClicks(edit->Editor(), c.typed);
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(changed.count(), c.changes);
    EXPECT_EQ(beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(SpinEdit, SpinEditTyping,
    testing::Values(TypingCase { "digits_unclamped", "", "150", "150", 3, 0 },
        TypingCase { "letters_refused", "", "1a5", "15", 2, 1 },
        TypingCase { "signs_accepted", "", "-+1", "-+1", 3, 0 },
        TypingCase { "blank_refused", "6", " ", "6", 0, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpinEditTest, DecimalSeparatorIsAcceptedAndMakesTheTextInvalid) {
    edit->Editor()->clear();
    QTest::keyClicks(edit->Editor(), "60" + QLocale::system().decimalPoint());
    EXPECT_EQ(Text(), "60" + QLocale::system().decimalPoint());
    EXPECT_EQ(edit->Value(), 0);
    EXPECT_EQ(beeps, 0);
}

TEST_F(SpinEditTest, EnterIsRefusedWithABeep) {
    QTest::keyClick(edit->Editor(), Qt::Key_Return);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Text(), "60");
}

TEST_F(SpinEditTest, EditingKeysAreNoTypedCharacters) {
    QSignalSpy changed(edit, &TSpinEdit::Changed);
    QTest::keyClick(edit->Editor(), Qt::Key_Backspace);
    QTest::keyClick(edit->Editor(), Qt::Key_Home);
    QTest::keyClick(edit->Editor(), Qt::Key_Delete);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(beeps, 0);
}

TEST_F(SpinEditTest, ArrowKeysStepAndStopAtTheLimit) {
    QTest::keyClick(edit->Editor(), Qt::Key_Down);
    EXPECT_EQ(Text(), "59");
    edit->SetValue(98);
    QSignalSpy changed(edit, &TSpinEdit::Changed);
    QTest::keyClick(edit->Editor(), Qt::Key_Up);
    EXPECT_EQ(Text(), "98");
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(SpinEditTest, StepFromAnInvalidTextStartsAtTheMinimum) {
    edit->Editor()->setText("abc");
    QTest::keyClick(edit->Editor(), Qt::Key_Up);
    EXPECT_EQ(Text(), "1");
}

TEST_F(SpinEditTest, LeavingTheControlClampsAnOutOfRangeValue) {
    edit->Editor()->setText("150");
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Text(), "98");
}

TEST_F(SpinEditTest, LeavingTheControlKeepsAnInvalidText) {
    edit->Editor()->setText("");
    QSignalSpy changed(edit, &TSpinEdit::Changed);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(changed.count(), 0);
}

// An error box or another window taking the focus is no move to another control: the user
// comes back to the text as typed.
TEST_F(SpinEditTest, AnotherWindowTakingTheFocusDoesNotClamp) {
    edit->Editor()->setText("150");
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(edit->Editor(), &focusOut);
    EXPECT_EQ(Text(), "150");
}

TEST_F(SpinEditTest, AtMost95Characters) {
    QTest::keyClicks(edit->Editor(), QString(120, u'1'));
    EXPECT_EQ(Text().size(), 95);
}

TEST_F(SpinEditTest, ButtonClickStepsOnceAndTakesTheFocus) {
    other->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(edit->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Text(), "61");
    EXPECT_TRUE(edit->Editor()->hasFocus());
    QTest::mouseClick(edit->DownButton(), Qt::LeftButton);
    QTest::mouseClick(edit->DownButton(), Qt::LeftButton);
    EXPECT_EQ(Text(), "59");
}

// Held for a second: a step at 400 ms, then one every 100 ms, and one more on release, about 8
// in all. The repeat's timing is coarse, and a loaded machine delays it further, so the count
// has a tolerance and "no step yet" is asserted only when the wait really stayed short of 400 ms.
TEST_F(SpinEditTest, HeldButtonRepeatsAfterADelay) {
    edit->SetValue(0);
    QElapsedTimer held;
    held.start();
    QTest::mousePress(edit->UpButton(), Qt::LeftButton);
    QTest::qWait(300);
    if (held.elapsed() < 380) {
        EXPECT_EQ(Text(), "0") << "no step before the delay";
    }
    QTest::qWait(700);
    const qint64 heldMs = held.elapsed();
    QTest::mouseRelease(edit->UpButton(), Qt::LeftButton);
    EXPECT_GE(edit->Value(), 3) << "it repeats";
    // One step at the delay, one per interval after it, one on release, and one for rounding.
    EXPECT_LE(
        edit->Value(), (heldMs - TSpinEdit::kRepeatDelayMs) / TSpinEdit::kRepeatIntervalMs + 3);
}

struct CommitCase {
    const char* name;
    const char* commit; // UTF-8
    const char* text; // after the commit, typed after "6"
    int beeps;
};

class InputMethodCommit : public SpinEditTest, public testing::WithParamInterface<CommitCase> { };

// Text composed with a dead key or an input method arrives as a commit, not as a key press;
// the same rule accepts or refuses it.
TEST_P(InputMethodCommit, FollowsTheKeyRule) {
    edit->Editor()->setText("6");
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8(GetParam().commit));
    QCoreApplication::sendEvent(edit->Editor(), &commit);
    EXPECT_EQ(Text(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(beeps, GetParam().beeps);
}

INSTANTIATE_TEST_SUITE_P(SpinEdit, InputMethodCommit,
    testing::Values(CommitCase { "digit", "5", "65", 0 },
        CommitCase { "dead_key_accent", "\xc3\xa9", "6", 1 }, // é
        CommitCase { "circumflex", "^", "6", 1 },
        CommitCase { "digits_and_a_letter", "5a", "6", 1 }),
    [](const testing::TestParamInfo<CommitCase>& info) { return info.param.name; });

} // namespace

namespace {

struct WheelCase {
    const char* name;
    std::vector<int> turns; // angleDelta().y() of each wheel event, eighths of a degree
    const char* text; // starting from 60
};

class SpinEditWheel : public SpinEditTest, public testing::WithParamInterface<WheelCase> { };

// Found in class: the mouse wheel over a value did nothing.
TEST_P(SpinEditWheel, StepsTheValueAsUpAndDownDo) {
    other->setFocus(Qt::OtherFocusReason);
    for (const int turn : GetParam().turns) {
        QWheelEvent wheel(QPointF(20, 10), edit->Editor()->mapToGlobal(QPointF(20, 10)), QPoint(),
            QPoint(0, turn), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit->Editor(), &wheel);
    }
    EXPECT_EQ(Text(), GetParam().text);
    EXPECT_TRUE(edit->Editor()->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(SpinEdit, SpinEditWheel,
    testing::Values(WheelCase { "a_notch_up", { 120 }, "61" },
        WheelCase { "a_notch_down", { -120 }, "59" },
        WheelCase { "two_notches_at_once", { 240 }, "62" },
        WheelCase { "a_touchpads_fine_turns", { 40, 40, 40, 40 }, "61" },
        WheelCase { "up_to_the_maximum_and_no_further", { 120 * 40 }, "98" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
