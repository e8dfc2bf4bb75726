/*
 * Switches the sound of the motion on and off and feeds it. Whether it is on is simply whether
 * device_ exists, and the menu's tick follows that. Switch opens or closes the device, SetOn adds
 * the remembering and the telling, and a failure at opening or during play ends in Failed. Steps
 * and touches reach the sonification only while a device is open.
 */
#include "ui/motion_sound.h"

#include "ui/error_report.h"
#include "ui/keyed_item.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QSettings>
#include <QWidget>
#include <utility>

namespace {

const QString kSoundOn = QStringLiteral("sound/on");

} // namespace

MotionSound::MotionSound(QWidget& window, QMenu& menu, SoundDeviceOpener open,
    std::function<void(const QString&)> tell, ErrorReport& errors)
    : QObject(&window)
    , open_(std::move(open))
    , tell_(std::move(tell))
    , errors_(errors)
    , toggle_(nullptr) {
    menu.addSeparator();
    toggle_ = AddKeyedItem(window, menu, QStringLiteral("Ton"), QKeySequence(Qt::CTRL | Qt::Key_T));
    toggle_->setCheckable(true);
    connect(toggle_, &QAction::triggered, this, [this](bool checked) { SetOn(checked); });
    // Without a stored value the sound stays off. Switch sets the tick on toggle_, so this comes
    // after the item is made; unlike SetOn, it announces no success.
    if (QSettings().value(kSoundOn, false).toBool())
        Switch(true);
}

MotionSound::~MotionSound() = default;

bool MotionSound::Switch(bool on) {
    // Asking for sound while a device is open opens no second one.
    if (on && !device_) {
        SoundOpening opening = open_(
            kSoundSampleRate,
            [this](std::span<std::int16_t> frames) { sonification_.Render(frames); },
            [this](const std::string& reason) {
                // From the device's thread; the window's own takes it from there.
                QMetaObject::invokeMethod(
                    this, [this, reason] { Failed(QString::fromStdString(reason)); },
                    Qt::QueuedConnection);
            });
        if (!opening.device) {
            Failed(QString::fromStdString(opening.failure));
            return false;
        }
        device_ = std::move(opening.device);
    } else if (!on) {
        device_.reset();
        sonification_.Stop();
    }
    // setChecked emits toggled, not triggered, so this does not lead back into SetOn.
    toggle_->setChecked(On());
    return true;
}

void MotionSound::SetOn(bool on, bool told) {
    // Failed has already reported the reason and stored the sound as off.
    if (!Switch(on))
        return;
    Remember(On());
    if (told) {
        tell_(On() ? QStringLiteral("Ton an; Strg+T schaltet ihn aus")
                   : QStringLiteral("Ton aus; Strg+T schaltet ihn an"));
    }
}

void MotionSound::SetOnForThisStart(bool on) {
    Switch(on);
}

void MotionSound::Step(const SoundStep& step) {
    if (On())
        sonification_.Step(step);
}

void MotionSound::Touch(std::int64_t angle, double e1) {
    if (On())
        sonification_.Touch(angle, e1);
}

void MotionSound::Stop() {
    sonification_.Stop();
}

void MotionSound::Failed(const QString& reason) {
    device_.reset();
    sonification_.Stop();
    toggle_->setChecked(false);
    Remember(false);
    errors_.Report(QStringLiteral("Kein Ton: %1").arg(reason));
}

void MotionSound::Remember(bool on) const {
    QSettings().setValue(kSoundOn, on);
}
