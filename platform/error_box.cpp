#include "platform/error_box.h"

#ifdef Q_OS_WASM
#include "platform/web_page.h"
#endif

#include <QApplication>
#include <QMessageBox>

QString WithFullStop(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

void MessageErrorBox::Show(const QString& message, const QString& explained) {
#ifdef Q_OS_WASM
    // A web page cannot wait for the box in a loop of its own: the box opens over the window,
    // which takes no input until it is closed, and the program goes on meanwhile. As where
    // the box waits, what fails while one is open is not shown again.
    if (open_)
        return;
    open_ = new QMessageBox(QMessageBox::Critical, QApplication::applicationDisplayName(),
        WithFullStop(message), QMessageBox::Ok, QApplication::activeWindow());
    open_->setAttribute(Qt::WA_DeleteOnClose);
    open_->setAccessibleDescription(explained);
    open_->open();
    TellPage(open_->text());
#else
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
        WithFullStop(message), QMessageBox::Ok, QApplication::activeWindow());
    box.setAccessibleDescription(explained);
    box.exec();
#endif
}
