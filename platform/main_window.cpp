#include "platform/main_window.h"

#ifdef Q_OS_WASM
#include <QTimer>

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
    });
#else
    if (fillScreen)
        window.showFullScreen();
    else
        window.show();
#endif
}
