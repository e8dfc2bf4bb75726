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
#include <gtest/gtest.h>
#include <vector>

namespace {

class SpinEditAccessibility : public testing::Test {
protected:
    void SetUp() override {
        InstallAccessibleInterfaces();
        label = new QLabel(QStringLiteral("Exzentr. &1"), &window);
        spin = new TSpinEdit(0, 98, 60, &window);
        label->setBuddy(spin);
    }

    QWidget window;
    QLabel* label = nullptr;
    TSpinEdit* spin = nullptr;
};

TEST_F(SpinEditAccessibility, IsOneSpinButtonNamedAfterItsLabelWithValueAndRange) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(spin);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::SpinBox);
    EXPECT_EQ(button->text(QAccessible::Name), "Exzentr. 1");
    EXPECT_EQ(button->text(QAccessible::Value), "60");
    EXPECT_EQ(button->childCount(), 0) << "its text field and arrows are no controls of their own";
    QAccessibleValueInterface* value = button->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 60);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 98);
    EXPECT_EQ(value->minimumStepSize().toInt(), 1);
}

// The focus lives in the text field; announced, it is the spin button.
TEST_F(SpinEditAccessibility, ItsTextFieldReadsAsTheSpinButton) {
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(spin->Editor());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::SpinBox);
    EXPECT_EQ(field->text(QAccessible::Name), "Exzentr. 1");
    ASSERT_NE(field->valueInterface(), nullptr);
    EXPECT_EQ(field->valueInterface()->currentValue().toInt(), 60);
}

TEST_F(SpinEditAccessibility, SettingTheValueIsASetValueWithItsChangeEvent) {
    QSignalSpy changed(spin, &TSpinEdit::Changed);
    QAccessibleValueInterface* value
        = QAccessible::queryAccessibleInterface(spin)->valueInterface();
    value->setCurrentValue(150);
    EXPECT_EQ(spin->Editor()->text(), "98") << "brought into range as SetValue does";
    EXPECT_EQ(changed.count(), 1);
    value->setCurrentValue(98);
    EXPECT_EQ(changed.count(), 1) << "the same value is no change";
}

TEST(PaintBoxAccessibility, IsAPictureInAWindow) {
    InstallAccessibleInterfaces();
    QWidget window;
    auto* box = new TPaintBox(Rgb { 255, 255, 255 }, &window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->role(), QAccessible::Graphic);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Window);
}

} // namespace
