#include "ui/narration.h"

#include "lesson/step_moments.h"
#include "platform/paint_box.h"

#include <algorithm>
#include <initializer_list>

namespace {

const QString kRunning = QStringLiteral("Simulation läuft");
// The counting of revolutions begins at a chime after which what is still being said ends
// within this, "Zählung beginnt" too, well before the next chime 3.6 s later.
constexpr std::int64_t kCountingWaitMs = 2000;

} // namespace

Narration::Narration(Controls controls, const PerformanceCounter& counter, Announce announce,
    std::function<View()> chosenView)
    : controls_(controls)
    , counter_(counter)
    , announce_(std::move(announce))
    , chosenView_(std::move(chosenView)) {
    waiting_.setSingleShot(true);
    QObject::connect(&waiting_, &QTimer::timeout, &controls_.window, [this] { TellDue(); });
}

std::int64_t Narration::NowMs() const {
    const std::int64_t frequency = std::max<std::int64_t>(1, counter_.QueryPerformanceFrequency());
    const std::int64_t ticks = counter_.QueryPerformanceCounter();
    return ticks / frequency * 1000 + ticks % frequency * 1000 / frequency;
}

void Narration::Tell(const QString& text) {
    announce_(&controls_.window, text);
}

void Narration::Offer(const std::string& text) {
    if (std::optional<std::string> now = notices_.Offer(text, NowMs()))
        Tell(QString::fromStdString(*now));
    TellDue();
}

void Narration::TellDue() {
    const std::int64_t now = NowMs();
    std::optional<std::int64_t> soonest;
    for (NoticePacer* pacer : { &notices_, &steps_ }) {
        if (std::optional<std::string> due = pacer->Due(now))
            Tell(QString::fromStdString(*due));
        if (const std::optional<std::int64_t> wait = pacer->WaitFrom(now))
            soonest = std::min(soonest.value_or(*wait), *wait);
    }
    if (soonest)
        waiting_.start(static_cast<int>(std::min<std::int64_t>(*soonest, 60000)));
}

void Narration::FrameShown(const FrameInputs& inputs, const SectorState& sectors, bool running) {
    const std::optional<RecordedShares> shares
        = inputs.view == View::SecondLaw ? SharesOfRecordedSectors(inputs, sectors) : std::nullopt;
    if (shares) {
        // Each revolution records the same pair again: only new words are told.
        const std::string words = SharesWords(*shares);
        if (!bothRecorded_ && running && words != sharesTold_) {
            sharesTold_ = words;
            Offer(words);
        }
        lastShares_ = shares;
    }
    bothRecorded_ = shares.has_value();

    if (inputs.view == View::ThirdLaw && shownView_ != View::ThirdLaw && shownView_)
        Offer(ThirdLawWords());
    if (inputs.view != View::ThirdLaw)
        counting_ = false;
    shownView_ = inputs.view;
    undescribed_ = UndescribedFrame { inputs, sectors, shares, lastShares_ };
    const std::int64_t now = counter_.QueryPerformanceCounter();
    const std::int64_t interval
        = counter_.QueryPerformanceFrequency() * kDescriptionIntervalMs / 1000;
    if (!running || !describedAt_ || now - *describedAt_ >= interval) {
        describedAt_ = now;
        Publish();
    }
}

const FrameWords& Narration::Shown() const {
    if (undescribed_) {
        const UndescribedFrame& frame = *undescribed_;
        shown_ = DescribeFrame(frame.inputs, frame.sectors, frame.shares, frame.lastShares);
        undescribed_.reset();
    }
    return shown_;
}

void Narration::Started() {
    notices_.Drop();
    counting_ = false;
    sharesTold_.clear();
    startUnheard_ = !controls_.window.isActiveWindow();
    notices_.Told(kRunning.toStdString(), NowMs());
    Tell(kRunning);
}

void Narration::Stopped() {
    notices_.Drop();
    startUnheard_ = false;
    Publish();
    notices_.Told(Shown().brief, NowMs());
    Tell(BriefNow());
}

void Narration::WindowActivated() {
    if (!std::exchange(startUnheard_, false))
        return;
    // Opening, the screen reader reads the window and its focus first: the notice waits for
    // that.
    notices_.Told("Keplersche Gesetze frame Simulation push button " + Shown().brief, NowMs());
    Offer(kRunning.toStdString());
}

void Narration::Stepped(const StepMoments& moments) {
    if (counting_)
        innerRevolutions_ += moments.innerRevolutions;
    if (moments.outerRevolution && shownView_ == View::ThirdLaw) {
        if (counting_) {
            ++outerRevolutions_;
            Offer(QStringLiteral("außen %1, innen %2")
                      .arg(outerRevolutions_)
                      .arg(innerRevolutions_)
                      .toStdString());
        } else if (notices_.Idle(NowMs() + kCountingWaitMs)) {
            // Counted from here, each count is told at its chime: nothing else is said in this
            // view while it runs, what is still said ends well before the first count, and a
            // count is spoken before the next.
            counting_ = true;
            outerRevolutions_ = innerRevolutions_ = 0;
            Offer("Zählung beginnt");
        }
    }
    TellDue();
}

void Narration::SetByHand(std::int32_t angle, std::int32_t percent, bool withAngle) {
    std::string words = StepWords(angle, percent);
    if (withAngle)
        words = std::to_string(angle) + "°" + (words.empty() ? "" : ": " + words);
    if (words.empty())
        return;
    if (std::optional<std::string> now = steps_.Offer(words, NowMs()))
        Tell(QString::fromStdString(*now));
    TellDue();
}

void Narration::EccentricityChanged() {
    lastShares_.reset();
    bothRecorded_ = false;
    sharesTold_.clear();
}

void Narration::ViewChosen() {
    if (shownView_)
        Publish();
}

void Narration::TellWhole() {
    if (!shownView_)
        return;
    notices_.Drop();
    notices_.Told(Shown().whole, NowMs());
    Tell(QString::fromStdString(Shown().whole));
}

QString Narration::BriefNow() const {
    QString description = QString::fromStdString(Shown().brief);
    // The view is named as a voice reads it.
    const View chosen = chosenView_();
    if (shownView_ && *shownView_ != chosen)
        description += u' ' + QString::fromStdString(ChosenViewWords(NamesOf(chosen).words));
    return description;
}

void Narration::Publish() {
    controls_.picture.Describe(QString::fromStdString(Shown().whole));
    // The button is described by the frame's brief words, so that the focus coming to it tells
    // what changed. While it has the focus, its description waits for the focus to come
    // back: some screen readers read out a change of the focused control's description
    // (Orca 48 does, Orca 43 does not), so the running animation would be heard twice a
    // second, and the stopped one's frame, which its announcement tells, twice. (The first
    // frame's description is given at once: the window may give the button the focus before.)
    if (!controls_.button.hasFocus() || controls_.button.accessibleDescription().isEmpty())
        DescribeButton();
}

void Narration::ButtonFocused() {
    DescribeButton();
}

void Narration::DescribeButton() {
    const QString description = BriefNow();
    if (controls_.button.accessibleDescription() != description)
        controls_.button.setAccessibleDescription(description);
}
