#pragma once

#include <QString>

class QAction;
class QKeySequence;
class QMenu;
class QWidget;

// Adds an item to the menu whose keys work wherever the focus is in the window. The menu shows
// the key after a tab, as it shows a shortcut; as part of the text it is also in the item's
// name, which is all a screen reader reads of a menu item.
QAction* AddKeyedItem(QWidget& window, QMenu& menu, const QString& text, const QKeySequence& keys);
