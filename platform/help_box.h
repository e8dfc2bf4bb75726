#pragma once

class QString;
class QWidget;

// Opens the help over the window: a box titled with the application's title, with an
// information icon and an OK button, closed by Enter or Esc. It does not wait for the box (a
// web page cannot). `spoken` is what assistive technology reads of it instead of the text.
void ShowHelpBox(QWidget& window, const QString& text, const QString& spoken);
