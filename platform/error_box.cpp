#include "platform/error_box.h"

#include <QApplication>
#include <QMessageBox>

QString WithFullStop(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

void MessageErrorBox::Show(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
        WithFullStop(message), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
