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
    if (!QTest::qWaitFor([&] { return window.isActiveWindow(); }, 300))
        QApplication::setActiveWindow(&window);
    return window.isActiveWindow();
}
