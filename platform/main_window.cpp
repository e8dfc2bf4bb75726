#include "platform/main_window.h"

#ifdef Q_OS_WASM
#include "platform/page_controls.h"
#include "platform/web_page.h"

#include <QTimer>
#include <emscripten/val.h>
#include <string>

namespace {

// The first control in the window's tab order, which a window system's activation focuses.
void FocusFirstControl(QWidget& window) {
    if (window.focusWidget() != nullptr)
        return;
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

} // namespace
#endif

void ShowMainWindow(QWidget& window, bool fillScreen) {
#ifdef Q_OS_WASM
    // The page is the window's screen. No window system activates the window there, which
    // would give the first control the focus: without this the first keys reach no control.
    (void)fillScreen;
    window.showFullScreen();
    QTimer::singleShot(0, &window, [&window] {
        window.activateWindow();
        FocusFirstControl(window);
        MirrorControlsOnPage(window);
    });
#else
    if (fillScreen)
        window.showFullScreen();
    else
        window.show();
#endif
}

void ToggleFillingScreen(QWidget& window) {
#ifdef Q_OS_WASM
    (void)window;
    ToggleBrowserFullScreen();
#else
    window.setWindowState(window.windowState() ^ Qt::WindowFullScreen);
#endif
}

void LeaveFillingScreen(QWidget& window) {
#ifdef Q_OS_WASM
    (void)window;
    LeaveBrowserFullScreen();
#else
    window.setWindowState(window.windowState() & ~Qt::WindowFullScreen);
#endif
}

bool PanelBelowWhenTall() {
#ifdef Q_OS_WASM
    return true;
#else
    return false;
#endif
}

bool PointsWithFinger() {
#ifdef Q_OS_WASM
    return emscripten::val::global("matchMedia")(std::string("(pointer: coarse)"))["matches"]
        .as<bool>();
#else
    return false;
#endif
}
