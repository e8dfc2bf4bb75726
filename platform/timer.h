#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// A periodic timer of the user-interface thread with an enabled state. Ticks that fall due
// while a handler runs are merged, so a slow handler lowers the tick rate, never builds a
// backlog.
class TTimer : public QObject {
    Q_OBJECT

public:
    // Starts a timer, returning false when the system refuses it.
    using Starter = std::function<bool(QTimer&)>;
    static bool StartSystemTimer(QTimer& timer);

    explicit TTimer(int intervalMs, Starter start = StartSystemTimer, QObject* parent = nullptr);

    bool Enabled() const { return enabled_; }
    int IntervalMs() const { return timer_.interval(); }
    // A running timer goes on at the new interval from now.
    void SetInterval(int intervalMs) { timer_.setInterval(intervalMs); }
    // Enabling starts the interval afresh. False where the system refuses the timer, which
    // then counts as enabled without ticking.
    bool SetEnabled(bool enabled);

signals:
    void Tick();

private:
    QTimer timer_;
    Starter start_;
    bool enabled_ = false;
};
