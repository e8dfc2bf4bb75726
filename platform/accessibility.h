#pragma once

class QAccessibleEvent;
class QObject;
class QString;
class QWidget;

// Makes the stand-in widgets read as what they are to assistive technology (screen readers):
// each TSpinEdit holds one spin button, its text field, where the focus lives: named after the
// spin edit's label, with its value and range, a value that can be set, and its text, caret and
// selection; its arrows are not announced on their own. The TPaintBox is a picture; a window
// built on a plain QWidget a window. Call once the application exists; calling again changes
// nothing.
void InstallAccessibleInterfaces();

// While `hold` is true, the changes of the object's value and text (and of its caret) do not
// reach assistive technology; its other events do. Whoever holds them tells the value when it
// is worth telling.
void HoldAccessibleUpdates(QObject* object, bool hold);
bool AccessibleUpdatesHeld(const QObject* object);
// Whether the event reaches assistive technology, or is held back.
bool ReachesAssistiveTechnology(const QAccessibleEvent& event);

// Whether a screen reader reads the focused control's changes of value itself: not on a web
// page, where none reaches the controls and the page's live region is told instead.
bool FocusedValueIsRead();

// Tells assistive technology a message once, as a notification that a screen reader reads out
// wherever the focus is. Qt 6.4 has no announcement of its own, and a changed description does
// not reach the pupil: Qt's bridge hands the screen reader the object where Orca expects the
// new text, and Orca says nothing.
void Announce(QWidget* window, const QString& message);
