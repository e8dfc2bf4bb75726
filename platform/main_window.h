#pragma once

#include <QWidget>

// Shows the program's window, filling the screen where asked. On a web page the window always
// fills the page, which is the screen it has, without a frame of its own.
void ShowMainWindow(QWidget& window, bool fillScreen);

// The window filling the screen, or not, as F11 switches it and Esc leaves it; on a web page the
// window always fills the page, and these switch the browser's own full screen.
void ToggleFillingScreen(QWidget& window);
void LeaveFillingScreen(QWidget& window);

// Whether a window taller than wide has its panel below its picture rather than beside it: on a
// web page, which a tablet held upright makes tall; a desktop's window keeps its layout.
bool PanelBelowWhenTall();

// Whether the user points with a finger (a touch screen and no mouse), whose controls must be
// larger: a web page asks its browser; a desktop's window keeps the mouse's sizes.
bool PointsWithFinger();
