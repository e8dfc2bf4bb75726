#pragma once

class QWidget;

// The window's controls as the page's own elements, which screen readers reach (the page's Qt
// has no accessibility of its own): one element over the canvas, where its control is drawn,
// for each control assistive technology finds in the window, in the window's reading order,
// with its role, name, description, value and range or state, kept in step with the control.
// The elements are the canvas's own to a screen reader. The canvas keeps the keyboard, as
// before, and names the focused control's element as its active one, which a screen reader
// reads as focused. A screen reader's activation of an element (a double tap) presses its
// control, or focuses it. Call once, when the window is shown on the page.
void MirrorControlsOnPage(QWidget& window);
