#include "platform/event_loop.h"

#include <QApplication>

int RunEventLoop(std::shared_ptr<void> program) {
#ifdef Q_OS_WASM
    // The browser runs the page's loop: main returns, and the window stays with the page. Kept
    // in a static, the one thing that lives as long as the page does.
    static std::shared_ptr<void> kept;
    kept = std::move(program);
    return 0;
#else
    (void)program;
    return QApplication::exec();
#endif
}
