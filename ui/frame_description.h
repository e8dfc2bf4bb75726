#pragma once

#include "render/frame.h"
#include "render/sector_state.h"

#include <optional>
#include <string>

// Each sector's area as a share of the ellipse's (0.139 for 13,9 %).
struct RecordedShares {
    double yellow = 0;
    double green = 0;
};

// The two sectors' shares once both are recorded; none before, or where the orbit has no area.
std::optional<RecordedShares> SharesOfRecordedSectors(
    const FrameInputs& inputs, const SectorState& sectors);

// "gelb 13,9 %, grün 13,9 % der Ellipse". UTF-8.
std::string SharesWords(const RecordedShares& shares);

// What a frame shows, in German words, for a screen reader: the view, the orbit's eccentricity
// in percent, the planet's angle in degrees and how it moves there (near or far, fast or slow,
// and that 0° is the point nearest the Sun), and what the view adds: the recorded sectors,
// with each one's area as a share of the ellipse's once both are recorded, else the shares
// last recorded (`lastShares`), which a pupil who cannot see the hatches can compare; the
// companion orbit and its planet's place. UTF-8. The inputs are those of a frame drawn.
std::string DescribeFrame(const FrameInputs& inputs, const SectorState& sectors,
    const std::optional<RecordedShares>& lastShares = std::nullopt);

// A view chosen while the frame on screen shows another, by its button's caption (UTF-8):
// "3.Gesetz gewählt; es erscheint mit dem nächsten Bild."
std::string ChosenViewWords(const std::string& caption);
