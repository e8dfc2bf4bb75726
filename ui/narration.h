#pragma once

#include "counter/performance_counter.h"
#include "render/frame.h"
#include "render/sector_state.h"
#include "ui/frame_description.h"
#include "ui/notice_pacer.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TPaintBox;
class TSpinEdit;

// What assistive technology is told of the window: the drawing area's description (the
// button's too, so that the focus coming to it tells what the picture shows), at once while the
// animation stands and at most every kDescriptionIntervalMs while it runs; and the running
// animation's moments as announcements, at most one every kNoticeSpacingMs.
class Narration {
public:
    // A screen reader follows a description that changes twice a second.
    static constexpr int kDescriptionIntervalMs = 500;
    // The moments of the running animation are told at most this often, so that each is heard
    // whole between the others.
    static constexpr int kNoticeSpacingMs = 4000;

    // The controls it speaks through, and the window they are in.
    struct Controls {
        QWidget& window;
        TPaintBox& picture;
        QWidget& button;
        TSpinEdit& angle;
    };
    using Announce = std::function<void(QWidget*, const QString&)>;
    // `chosenView` is the view its button has chosen, which may not be drawn yet.
    Narration(Controls controls, const PerformanceCounter& counter, Announce announce,
        std::function<View()> chosenView);

    // A frame was drawn from the inputs, its sectors as they now stand.
    void FrameShown(const FrameInputs& inputs, const SectorState& sectors, bool running);
    void Started();
    void Stopped();
    // A tick of the running animation took the angle from `from` to `to`.
    void Stepped(std::int64_t from, std::int64_t to, double e1);
    // The orbits changed: the shares last recorded no longer hold.
    void EccentricityChanged();
    // Another view was chosen, or the focus came to the button: the words follow.
    void ViewChosen();
    void ButtonFocused();

private:
    void Publish();
    void DescribeButton();
    QString DescriptionNow() const;
    std::int64_t NowMs() const;

    Controls controls_;
    const PerformanceCounter& counter_;
    Announce announce_;
    std::function<View()> chosenView_;
    // What the frame on screen shows, its view, and when the description last changed.
    std::string shownDescription_;
    std::optional<View> shownView_;
    std::optional<std::int64_t> describedAt_;
    // The two sectors' shares last recorded, until the eccentricities change.
    std::optional<RecordedShares> lastShares_;
    bool bothRecorded_ = false;
    // Completed revolutions since the animation started: the main planet's and the companion's.
    int outerRevolutions_ = 0;
    int innerRevolutions_ = 0;
    NoticePacer notices_ { kNoticeSpacingMs };
};
