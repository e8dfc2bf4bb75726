#include "ui/narration.h"

#include "lesson/step_moments.h"
#include "platform/paint_box.h"
#include "platform/spin_edit.h"

#include <algorithm>

Narration::Narration(Controls controls, const PerformanceCounter& counter, Announce announce,
    std::function<View()> chosenView)
    : controls_(controls)
    , counter_(counter)
    , announce_(std::move(announce))
    , chosenView_(std::move(chosenView)) {
}

std::int64_t Narration::NowMs() const {
    const std::int64_t frequency = std::max<std::int64_t>(1, counter_.QueryPerformanceFrequency());
    const std::int64_t ticks = counter_.QueryPerformanceCounter();
    return ticks / frequency * 1000 + ticks % frequency * 1000 / frequency;
}

void Narration::FrameShown(const FrameInputs& inputs, const SectorState& sectors, bool running) {
    const std::optional<RecordedShares> shares
        = inputs.view == View::SecondLaw ? SharesOfRecordedSectors(inputs, sectors) : std::nullopt;
    if (shares) {
        if (!bothRecorded_ && running)
            notices_.Offer(SharesWords(*shares));
        lastShares_ = shares;
    }
    bothRecorded_ = shares.has_value();

    shownView_ = inputs.view;
    shownDescription_ = DescribeFrame(inputs, sectors, lastShares_);
    const std::int64_t now = counter_.QueryPerformanceCounter();
    const std::int64_t interval
        = counter_.QueryPerformanceFrequency() * kDescriptionIntervalMs / 1000;
    if (!running || !describedAt_ || now - *describedAt_ >= interval) {
        describedAt_ = now;
        Publish();
    }
}

void Narration::Started() {
    notices_.Drop();
    outerRevolutions_ = innerRevolutions_ = 0;
    announce_(&controls_.window, QStringLiteral("Simulation läuft"));
    notices_.Told(NowMs());
}

void Narration::Stopped() {
    notices_.Drop();
    Publish();
    announce_(&controls_.window, controls_.picture.accessibleDescription());
}

void Narration::Stepped(std::int64_t from, std::int64_t to, double e1) {
    const StepMoments moments = MomentsOfStep(from, to, e1);
    innerRevolutions_ += moments.innerRevolutions;
    if (moments.outerRevolution) {
        ++outerRevolutions_;
        if (shownView_ == View::ThirdLaw)
            notices_.Offer(QStringLiteral("innen %1, außen %2")
                               .arg(innerRevolutions_)
                               .arg(outerRevolutions_)
                               .toStdString());
    }
    if (std::optional<std::string> notice = notices_.Due(NowMs()))
        announce_(&controls_.window, QString::fromStdString(*notice));
}

void Narration::EccentricityChanged() {
    lastShares_.reset();
    bothRecorded_ = false;
}

void Narration::ViewChosen() {
    if (shownView_)
        Publish();
}

QString Narration::DescriptionNow() const {
    QString description = QString::fromStdString(shownDescription_);
    // The view is named as its button names it.
    const View chosen = chosenView_();
    if (shownView_ && *shownView_ != chosen)
        description += u' ' + QString::fromStdString(ChosenViewWords(NamesOf(chosen).caption));
    return description;
}

void Narration::Publish() {
    controls_.picture.Describe(DescriptionNow());
    // The button is described by the picture, so that the focus coming to it tells what the
    // picture shows. While it has the focus, its description waits for the focus to come
    // back: some screen readers read out a change of the focused control's description
    // (Orca 48 does, Orca 43 does not), so the running animation would be heard twice a
    // second, and the stopped one's frame, which its announcement tells, twice. (The first
    // frame's description is given at once: the window may give the button the focus before.)
    if (!controls_.button.hasFocus() || controls_.button.accessibleDescription().isEmpty())
        DescribeButton();
    controls_.angle.TellAccessibleValue();
}

void Narration::ButtonFocused() {
    DescribeButton();
}

void Narration::DescribeButton() {
    const QString description = DescriptionNow();
    if (controls_.button.accessibleDescription() != description)
        controls_.button.setAccessibleDescription(description);
}
