#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

// Shows the window and makes it the one that has the keyboard. A compositor may refuse a
// client's own activation (Wayland's do, until the user clicks): there the application is
// told the window is active, as such a click would make it.
inline bool ShowActive(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.activateWindow();
    if (!QTest::qWaitFor([&] { return window.isActiveWindow(); }, 300)) {
        // Qt 6.8 deprecates this for activateWindow(), which is the request a compositor has
        // just refused; only the application's own notion of the active window is left.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(&window);
        QT_WARNING_POP
    }
    return window.isActiveWindow();
}
