#pragma once

#include "platform/sound_device.h"
#include "sound/sonification.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class ErrorReport;
class QAction;
class QMenu;
class QWidget;

// The motion heard (sound/sonification.h), off until a pupil or teacher turns it on: by its
// key (Strg+T) wherever the focus is in the window, by its item in the picture's menu, or by
// the command line; remembered across starts, and told when it changes. A device that cannot
// be opened, or fails while playing, is told once and turns the sound off; the program goes
// on without it.
class MotionSound : public QObject {
    Q_OBJECT

public:
    MotionSound(QWidget& window, QMenu& menu, SoundDeviceOpener open,
        std::function<void(const QString&)> tell, ErrorReport& errors);
    ~MotionSound() override;

    bool On() const { return device_ != nullptr; }
    // Opens or closes the sound device, and remembers it for later starts; `told` says so to
    // assistive technology.
    void SetOn(bool on, bool told = true);
    // The same for this start alone, as a start's options ask, saying nothing.
    void SetOnForThisStart(bool on);

    // A step of the running animation, and its stop.
    void Step(const SoundStep& step);
    // The angle set by hand on an orbit of eccentricity `e1`: a short tone at the planet's
    // pitch there.
    void Touch(std::int64_t angle, double e1);
    void Stop();

private:
    void Failed(const QString& reason);
    void Remember(bool on) const;
    // Opens or closes the device; whether it is open.
    bool Switch(bool on);

    SoundDeviceOpener open_;
    std::function<void(const QString&)> tell_;
    ErrorReport& errors_;
    QAction* toggle_;
    // The device plays what the sonification makes, so it goes first.
    Sonification sonification_;
    std::unique_ptr<SoundDevice> device_;
};
