/*
 * Makes one action serve as both menu item and window shortcut.
 */
#include "ui/keyed_item.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

QAction* AddKeyedItem(QWidget& window, QMenu& menu, const QString& text, const QKeySequence& keys) {
    auto* item = new QAction(&window);
    item->setShortcut(keys);
    item->setShortcutContext(Qt::WindowShortcut);
    item->setText(text + u'\t' + keys.toString(QKeySequence::NativeText));
    // Added to the window too, so the keys do not depend on the menu.
    window.addAction(item);
    menu.addAction(item);
    return item;
}
