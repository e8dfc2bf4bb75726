#pragma once

#include "platform/error_box.h"

#include <QObject>
#include <QString>

// Brings a handler's failure to the user through the error box, once the handler has ended,
// so that a box never opens in the middle of a paint. Boxes never stack: a failure that comes
// while one is pending or open is not shown again. A failing frame is shown once for the same
// inputs, so the repaint after the box closes cannot reopen it in a loop; a good frame in
// between lets the same failure be shown again.
class ErrorReport : public QObject {
    Q_OBJECT

public:
    explicit ErrorReport(ErrorBox& box, QObject* parent = nullptr);

    void Report(const QString& message);
    // inputs: what the failure depends on, so that a change of it is a new failure; explained:
    // what assistive technology reads besides the message (ErrorBox::Show).
    void ReportFrameFailure(
        const QString& message, const QString& inputs, const QString& explained);
    void FrameSucceeded() { lastFrameFailure_.clear(); }

private:
    void ShowLater(const QString& message, const QString& explained);

    ErrorBox& box_;
    bool busy_ = false;
    QString lastFrameFailure_;
};
