#include "platform/help_box.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

void ShowHelpBox(QWidget& window, const QString& text, const QString& spoken) {
    auto* box = new QMessageBox(QMessageBox::Information, QApplication::applicationDisplayName(),
        text, QMessageBox::Ok, &window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // What a screen reader's review of the box reads.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(spoken);
    box->open();
}
