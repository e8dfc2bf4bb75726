#include "platform/accessibility.h"

#include "platform/paint_box.h"
#include "platform/spin_edit.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>

namespace {

// The name a label gives the widget it is the buddy of, as Qt names its own widgets.
QString BuddyName(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return {};
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == widget)
            return label->text().remove(u'&');
    }
    return {};
}

// The spin edit as one spin button. The same interface stands for its text field too, so that
// the focus, which lives in the field, is announced as the spin button with its name and value.
class SpinEditAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    SpinEditAccessible(TSpinEdit* spin, QWidget* represented)
        : QAccessibleWidget(represented, QAccessible::SpinBox)
        , spin_(spin) { }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            return spin_->accessibleName().isEmpty() ? BuddyName(spin_) : spin_->accessibleName();
        case QAccessible::Value:
            return spin_->Editor()->text();
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.focused = spin_->Editor()->hasFocus();
        return state;
    }

    // Its text field and arrow buttons are parts of it, not controls of their own.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QVariant currentValue() const override { return spin_->Value(); }
    void setCurrentValue(const QVariant& value) override { spin_->SetValue(value.toLongLong()); }
    QVariant maximumValue() const override { return spin_->MaxValue(); }
    QVariant minimumValue() const override { return spin_->MinValue(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    TSpinEdit* spin_;
};

QAccessibleInterface* StandInFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("TSpinEdit"))
        return new SpinEditAccessible(static_cast<TSpinEdit*>(widget), widget);
    if (className == QLatin1String("QLineEdit")) {
        auto* spin = qobject_cast<TSpinEdit*>(widget->parentWidget());
        if (spin && spin->Editor() == widget)
            return new SpinEditAccessible(spin, widget);
    }
    if (className == QLatin1String("TPaintBox"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    // A window made of a plain widget reads as a window, not as an anonymous part of one.
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(StandInFactory);
}
