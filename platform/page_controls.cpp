#include "platform/page_controls.h"

#include "platform/accessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <string>
#include <vector>

namespace {

using emscripten::val;

// The page's roles of the controls a window has; containers are read through, and what has no
// role here (a label, which names its control) is left out.
struct PageRole {
    QAccessible::Role role;
    const char* name;
};
constexpr PageRole kPageRoles[] = {
    { QAccessible::SpinBox, "spinbutton" },
    { QAccessible::Button, "button" },
    { QAccessible::RadioButton, "radio" },
    { QAccessible::Graphic, "img" },
};

const char* PageRoleOf(QAccessible::Role role) {
    for (const PageRole& known : kPageRoles)
        if (known.role == role)
            return known.name;
    return nullptr;
}

struct Control {
    QPointer<QObject> object; // what assistive technology's events name
    val element;
};

// The canvas the window is drawn in (app/web/kepler.html), and the elements over it, one a
// control. Global: the page has one canvas and one window, and the browser calls back into the
// program's module (keplerControlActivated) and Qt into a plain update handler, neither of
// which can be handed an object.
val canvas = val::undefined();
std::vector<Control> controls;

std::string Text(const QString& text) {
    return text.toStdString();
}

void SetAttribute(val& element, const char* name, const std::string& value) {
    element.call<void>("setAttribute", std::string(name), value);
}

void RemoveAttribute(val& element, const char* name) {
    element.call<void>("removeAttribute", std::string(name));
}

// The element says what the control is now: its name, description, value and range, state.
void Refresh(Control& control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control.object);
    if (accessible == nullptr)
        return;
    val& element = control.element;
    SetAttribute(element, "aria-label", Text(accessible->text(QAccessible::Name)));
    const QString description = accessible->text(QAccessible::Description);
    if (description.isEmpty())
        RemoveAttribute(element, "aria-description");
    else
        SetAttribute(element, "aria-description", Text(description));
    if (QAccessibleValueInterface* value = accessible->valueInterface()) {
        SetAttribute(element, "aria-valuenow", Text(value->currentValue().toString()));
        SetAttribute(element, "aria-valuemin", Text(value->minimumValue().toString()));
        SetAttribute(element, "aria-valuemax", Text(value->maximumValue().toString()));
    }
    // Where the control is, for a screen reader that finds elements under a finger: its
    // widget, and what assistive technology says it covers (a spin button's arrows).
    QRect place = accessible->rect();
    if (const auto* widget = qobject_cast<const QWidget*>(control.object.data()))
        place |= QRect(widget->mapToGlobal(QPoint()), widget->size());
    val style = element["style"];
    style.set("left", std::to_string(place.x()) + "px");
    style.set("top", std::to_string(place.y()) + "px");
    style.set("width", std::to_string(place.width()) + "px");
    style.set("height", std::to_string(place.height()) + "px");
    const QAccessible::State state = accessible->state();
    if (state.checkable)
        SetAttribute(element, "aria-checked", state.checked ? "true" : "false");
    if (state.disabled)
        SetAttribute(element, "aria-disabled", "true");
    else
        RemoveAttribute(element, "aria-disabled");
}

// The controls under the interface, in its reading order.
void Collect(QAccessibleInterface* accessible, val& document, val& layer) {
    for (int i = 0; i < accessible->childCount(); ++i) {
        QAccessibleInterface* child = accessible->child(i);
        if (child == nullptr || child->state().invisible)
            continue;
        const char* role = PageRoleOf(child->role());
        if (role == nullptr) {
            Collect(child, document, layer);
            continue;
        }
        val element = document.call<val>("createElement", std::string("div"));
        SetAttribute(element, "role", role);
        SetAttribute(element, "id", "control-" + std::to_string(controls.size()));
        element["dataset"].set("control", val(static_cast<int>(controls.size())));
        layer.call<void>("appendChild", element);
        controls.push_back({ child->object(), element });
        Refresh(controls.back());
    }
}

Control* ControlOf(const QObject* object) {
    for (Control& control : controls)
        if (control.object == object)
            return &control;
    return nullptr;
}

void FollowFocus(const QObject* focused) {
    if (const Control* control = ControlOf(focused))
        SetAttribute(canvas, "aria-activedescendant", control->element["id"].as<std::string>());
    else
        RemoveAttribute(canvas, "aria-activedescendant");
}

// What assistive technology is told reaches the page, but what a control holds back.
void Update(QAccessibleEvent* event) {
    if (!ReachesAssistiveTechnology(*event))
        return;
    if (event->type() == QAccessible::Focus) {
        FollowFocus(event->object());
        return;
    }
    if (Control* control = ControlOf(event->object()))
        Refresh(*control);
}

// A screen reader activated the control's element (VoiceOver's double tap, a click in browse
// mode): the control is focused and, where it is pressed or checked, pressed or checked.
void Activated(int index) {
    if (index < 0 || index >= static_cast<int>(controls.size()) || !controls[index].object)
        return;
    QAccessibleInterface* accessible
        = QAccessible::queryAccessibleInterface(controls[index].object);
    if (auto* widget = qobject_cast<QWidget*>(controls[index].object.data()))
        widget->setFocus(Qt::OtherFocusReason);
    QAccessibleActionInterface* actions = accessible ? accessible->actionInterface() : nullptr;
    if (actions == nullptr)
        return;
    const QStringList names = actions->actionNames();
    for (const QString& action :
        { QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction() }) {
        if (names.contains(action)) {
            actions->doAction(action);
            return;
        }
    }
}

// A window's new size places its controls anew: their elements follow once they are placed.
class Placing : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            QTimer::singleShot(0, this, [] {
                for (Control& control : controls)
                    Refresh(control);
            });
        }
        return false;
    }
};

} // namespace

EMSCRIPTEN_BINDINGS(kepler_page_controls) {
    emscripten::function("keplerControlActivated", &Activated);
}

void MirrorControlsOnPage(QWidget& window) {
    val document = val::global("document");
    canvas = document.call<val>("getElementById", std::string("screen"));
    val layer = document.call<val>("getElementById", std::string("controls"));
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    if (canvas.isNull() || layer.isNull() || root == nullptr || !controls.empty())
        return;
    SetAttribute(canvas, "role", "application");
    SetAttribute(canvas, "aria-label", Text(window.windowTitle()));
    Collect(root, document, layer);
    // The elements lie over their controls, where a screen reader's finger finds them, and are
    // the canvas's own, whose focused one it names.
    std::string owned;
    for (const Control& control : controls)
        owned += (owned.empty() ? "" : " ") + control.element["id"].as<std::string>();
    SetAttribute(canvas, "aria-owns", owned);
    QAccessible::installUpdateHandler(Update);
    window.installEventFilter(new Placing(&window));
    // The controls tell assistive technology what changes only while the platform says it
    // listens, which the page's Qt never says itself.
    if (QPlatformAccessibility* platform
        = QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->setActive(true);
    if (QWidget* focused = window.focusWidget())
        FollowFocus(focused);
}
