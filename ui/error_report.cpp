#include "ui/error_report.h"

#include <QTimer>

ErrorReport::ErrorReport(ErrorBox& box, QObject* parent)
    : QObject(parent)
    , box_(box) {
}

void ErrorReport::Report(const QString& message) {
    if (!busy_)
        ShowLater(message, {});
}

void ErrorReport::ReportFrameFailure(
    const QString& message, const QString& inputs, const QString& explained) {
    const QString failure = message + u'\n' + inputs;
    if (busy_ || failure == lastFrameFailure_)
        return;
    lastFrameFailure_ = failure;
    ShowLater(message, explained);
}

void ErrorReport::ShowLater(const QString& message, const QString& explained) {
    busy_ = true;
    QTimer::singleShot(0, this, [this, message, explained] {
        box_.Show(message, explained);
        busy_ = false;
    });
}
