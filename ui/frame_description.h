#pragma once

#include "render/frame.h"
#include "render/sector_state.h"

#include <optional>
#include <string>

// The two recorded sectors: each one's area as a share of the ellipse's (0.139 for 13,9 %),
// and its points' mean distance from the Sun, in pixels, which tells near from far.
struct RecordedShares {
    double yellow = 0;
    double green = 0;
    double yellowDistance = 0;
    double greenDistance = 0;
};

// The two sectors' shares once both are recorded; none before, or where the orbit has no area.
std::optional<RecordedShares> SharesOfRecordedSectors(
    const FrameInputs& inputs, const SectorState& sectors);

// The moment both sectors are recorded, for the ear: where each lies and how it is shaped,
// then their shares: "gelb nahe der Sonne, kurz und breit; grün fern, lang und schmal: beide
// 13,3 % der Ellipse". UTF-8.
std::string SharesWords(const RecordedShares& shares);

// What a frame shows, in German words, for a screen reader. UTF-8.
struct FrameWords {
    // What changes first, short enough to be read on every Tab to the button: the planet's
    // angle, its direction from the Sun ("rechts oben") and whether it is near or far, fast or
    // slow there; then the view's own figure (the eccentricity, the sectors' shares, the
    // companion's place).
    std::string brief;
    // Then the view and everything that does not change: the Sun at a focus, what 0° means,
    // the distance, each sector's state, the third law's sizes and periods.
    std::string whole;
};
// The inputs are those of a frame drawn, its sectors as they stand; `shares` theirs in the
// second law's view, as SharesOfRecordedSectors gives them (the frame's narration has them
// already); `lastShares` the shares last recorded, which stay told while the sectors on
// screen are cleared and recorded anew.
FrameWords DescribeFrame(const FrameInputs& inputs, const SectorState& sectors,
    const std::optional<RecordedShares>& shares, const std::optional<RecordedShares>& lastShares);

// How the planet moves at the angle, for a step by hand: "fern, langsam". Empty where the
// eccentricity makes no ellipse.
std::string StepWords(std::int32_t angle, std::int32_t percent);

// The third law's figures, told once when its view is first drawn: the orbits' sizes as a
// ratio and their periods.
std::string ThirdLawWords();

// A view chosen while the frame on screen shows another, by its name (UTF-8):
// "3. Gesetz gewählt; es erscheint mit dem nächsten Bild."
std::string ChosenViewWords(const std::string& name);
