#pragma once

#include "counter/performance_counter.h"
#include "lesson/step_moments.h"
#include "render/frame.h"
#include "render/sector_state.h"
#include "ui/frame_description.h"
#include "ui/notice_pacer.h"

#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TPaintBox;
class TSpinEdit;

// What assistive technology is told of the window. The button carries the frame's brief
// words, so that the focus coming to it tells what changed; the drawing area the whole
// description, which a key reads out. Both at once while the animation stands, and at most
// every kDescriptionIntervalMs while it runs. The moments of the running animation, and each
// step of the angle by hand, are told as notices, one in flight at a time (NoticePacer), each
// only where it says something new.
class Narration {
public:
    // A screen reader follows a description that changes twice a second.
    static constexpr int kDescriptionIntervalMs = 500;

    // The controls it speaks through, and the window they are in.
    struct Controls {
        QWidget& window;
        TPaintBox& picture;
        QWidget& button;
    };
    using Announce = std::function<void(QWidget*, const QString&)>;
    // `chosenView` is the view its button has chosen, which may not be drawn yet.
    Narration(Controls controls, const PerformanceCounter& counter, Announce announce,
        std::function<View()> chosenView);

    // A frame was drawn from the inputs, its sectors as they now stand.
    void FrameShown(const FrameInputs& inputs, const SectorState& sectors, bool running);
    void Started();
    void Stopped();
    // A tick of the running animation passed these moments (lesson/step_moments.h).
    void Stepped(const StepMoments& moments);
    // The angle was set by hand (a key, the wheel, typing) on the orbit of eccentricity
    // `percent`; `withAngle` where the screen reader does not read the angle's value itself.
    void SetByHand(std::int32_t angle, std::int32_t percent, bool withAngle);
    // The orbits changed: the shares last recorded no longer hold.
    void EccentricityChanged();
    // Another view was chosen, or the focus came to the button: the words follow.
    void ViewChosen();
    void ButtonFocused();
    // The window became active: what was told before it was may have reached no one.
    void WindowActivated();
    // Reads out the whole description of the frame on screen.
    void TellWhole();

private:
    void Publish();
    void DescribeButton();
    QString BriefNow() const;
    std::int64_t NowMs() const;
    void Offer(const std::string& text);
    // Tells what is due, and waits for what is still waiting.
    void TellDue();
    void Tell(const QString& text);

    Controls controls_;
    const PerformanceCounter& counter_;
    Announce announce_;
    std::function<View()> chosenView_;
    // What the frame on screen shows, in words: put into words when they are wanted (the
    // description published, a notice, a key), not at each of the running animation's hundred
    // frames a second, from what the frame was drawn from.
    struct UndescribedFrame {
        FrameInputs inputs;
        SectorState sectors;
        std::optional<RecordedShares> shares, lastShares;
    };
    const FrameWords& Shown() const;
    mutable std::optional<UndescribedFrame> undescribed_;
    mutable FrameWords shown_;
    // Its view, and when the description last changed.
    std::optional<View> shownView_;
    std::optional<std::int64_t> describedAt_;
    // The two sectors' shares last recorded, until the eccentricities change, and the words
    // last told of them since the animation started.
    std::optional<RecordedShares> lastShares_;
    bool bothRecorded_ = false;
    std::string sharesTold_;
    // The third law's revolutions, counted from a chime of the planet's when nothing else was
    // being said: the planet's and the companion's since.
    bool counting_ = false;
    int outerRevolutions_ = 0;
    int innerRevolutions_ = 0;
    // "Simulation läuft" said before the window was active, to be said again once it is.
    bool startUnheard_ = false;
    NoticePacer notices_;
    // The steps by hand, paced on their own: the pupil's key has cut the screen reader short.
    NoticePacer steps_;
    // Tells a waiting notice while no tick comes to tell it.
    QTimer waiting_;
};
