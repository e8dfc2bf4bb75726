// The stand-ins as a screen reader meets them, read through QAccessible, which the platform's
// accessibility bridge (AT-SPI, UI Automation) reads too.
#include "platform/accessibility.h"
#include "platform/paint_box.h"
#include "platform/spin_edit.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SpinEditAccessibility : public testing::Test {
protected:
    void SetUp() override {
        InstallAccessibleInterfaces();
        label = new QLabel(QStringLiteral("Exzentr. &1"), &window);
        spin = new TSpinEdit(0, 98, 60, &window);
        label->setBuddy(spin);
    }

    QAccessibleInterface* Button() const {
        return QAccessible::queryAccessibleInterface(spin->Editor());
    }

    QWidget window;
    QLabel* label = nullptr;
    TSpinEdit* spin = nullptr;
};

TEST_F(SpinEditAccessibility, IsOneSpinButtonNamedAfterItsLabelWithValueAndRange) {
    QAccessibleInterface* button = Button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::SpinBox);
    EXPECT_EQ(button->text(QAccessible::Name), "Exzentr. 1");
    EXPECT_EQ(button->text(QAccessible::Value), "60");
    EXPECT_EQ(button->childCount(), 0) << "its arrows are no controls of their own";
    QAccessibleValueInterface* value = button->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 60);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 98);
    EXPECT_EQ(value->minimumStepSize().toInt(), 1);
}

// The focus lives in the text field, which is the spin button; a screen reader places it in
// the tree by its index in its parent, and drops an object that has none as gone (Orca:
// "index is -1 ... is zombie"), saying nothing. The spin button stands in the spin edit's
// place among the window's controls: one element for one control (a group around it would
// be a second, named the same), and its label, whose text is its name, is none.
TEST_F(SpinEditAccessibility, TheSpinButtonStandsInTheSpinEditsPlaceAndItsLabelIsNoElement) {
    QAccessibleInterface* around = QAccessible::queryAccessibleInterface(&window);
    QAccessibleInterface* button = Button();
    ASSERT_EQ(around->childCount(), 1);
    EXPECT_EQ(around->child(0), button);
    EXPECT_EQ(button->parent(), around);
    EXPECT_EQ(around->indexOfChild(button), 0);
}

// As Qt's own spin box, the spin button offers its text: the caret, the characters, the
// selection, so that a screen reader reads the character a move of the caret passes and
// what a Backspace deletes.
TEST_F(SpinEditAccessibility, OffersItsTextWithCaretAndSelection) {
    QAccessibleTextInterface* text = Button()->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 2);
    EXPECT_EQ(text->text(0, 2), "60");
    spin->Editor()->setCursorPosition(1);
    EXPECT_EQ(text->cursorPosition(), 1);
    int start = -1, end = -1;
    EXPECT_EQ(text->textAtOffset(1, QAccessible::CharBoundary, &start, &end), "0");
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 2);
    text->setCursorPosition(0);
    EXPECT_EQ(spin->Editor()->cursorPosition(), 0);
    text->setSelection(0, 0, 2);
    EXPECT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);
    ASSERT_NE(Button()->editableTextInterface(), nullptr);
    Button()->editableTextInterface()->replaceText(0, 1, "7");
    EXPECT_EQ(spin->Editor()->text(), "70");
}

TEST_F(SpinEditAccessibility, SettingTheValueIsASetValueWithItsChangeEvent) {
    QSignalSpy changed(spin, &TSpinEdit::Changed);
    QAccessibleValueInterface* value = Button()->valueInterface();
    value->setCurrentValue(150);
    EXPECT_EQ(spin->Editor()->text(), "98") << "brought into range as SetValue does";
    EXPECT_EQ(changed.count(), 1);
    value->setCurrentValue(98);
    EXPECT_EQ(changed.count(), 1) << "the same value is no change";
}

// Held, the changes of the value and the text do not reach assistive technology (whoever holds
// them tells the value at its own pace); the spin button's other events do. Released, they
// reach it again.
TEST_F(SpinEditAccessibility, HeldValueChangesStayBackAndOtherEventsPass) {
    QObject* button = spin->Editor();
    QAccessibleValueChangeEvent value(button, 61);
    QAccessibleTextUpdateEvent text(button, 0, "60", "61");
    QAccessibleTextCursorEvent caret(button, 1);
    QAccessibleEvent focus(button, QAccessible::Focus);
    EXPECT_TRUE(ReachesAssistiveTechnology(value));
    spin->HoldAccessibleValue(true);
    for (const QAccessibleEvent* held :
        std::initializer_list<const QAccessibleEvent*> { &value, &text, &caret })
        EXPECT_FALSE(ReachesAssistiveTechnology(*held)) << held->type();
    EXPECT_TRUE(ReachesAssistiveTechnology(focus));
    spin->TellAccessibleValue();
    EXPECT_FALSE(ReachesAssistiveTechnology(value)) << "told, and held again";
    spin->HoldAccessibleValue(false);
    EXPECT_TRUE(ReachesAssistiveTechnology(value));
    EXPECT_TRUE(ReachesAssistiveTechnology(text));
}

TEST(PaintBoxAccessibility, IsAPictureInAWindow) {
    InstallAccessibleInterfaces();
    QWidget window;
    auto* box = new TPaintBox(Rgb { 255, 255, 255 }, &window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->role(), QAccessible::Graphic);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Window);
}

} // namespace
