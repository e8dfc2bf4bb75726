#pragma once

#include <QWidget>

// Shows the program's window, filling the screen where asked. On a web page the window always
// fills the page, which is the screen it has, without a frame of its own.
void ShowMainWindow(QWidget& window, bool fillScreen);
