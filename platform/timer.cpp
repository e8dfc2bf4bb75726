#include "platform/timer.h"

bool TTimer::StartSystemTimer(QTimer& timer) {
    timer.start();
    // A refused start only warns, and isActive() still answers true in Qt 6.4; the timer's
    // id tells.
    return timer.timerId() > 0;
}

TTimer::TTimer(int intervalMs, Starter start, QObject* parent)
    : QObject(parent)
    , start_(std::move(start)) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &TTimer::Tick);
}

bool TTimer::SetEnabled(bool enabled) {
    timer_.stop();
    enabled_ = enabled;
    return !enabled || start_(timer_);
}
