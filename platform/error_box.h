#pragma once

#include <QPointer>
#include <QString>

class QMessageBox;

// The application's standard error report: a modal box that returns when the user closes it
// (on a web page, as soon as it is open).
class ErrorBox {
public:
    virtual ~ErrorBox() = default;
    // `explained` is what assistive technology reads besides the message: what is wrong and
    // what is allowed, where the message does not say; empty where it does.
    virtual void Show(const QString& message, const QString& explained) = 0;
};

// A message box titled with the application's title, with a stop icon and an OK button.
class MessageErrorBox final : public ErrorBox {
public:
    void Show(const QString& message, const QString& explained) override;

private:
    QPointer<QMessageBox> open_; // on a web page, the box while it is open
};

// The message as the box shows it: a full stop is added when the message is not empty and its
// last character sorts after ".".
QString WithFullStop(const QString& message);
