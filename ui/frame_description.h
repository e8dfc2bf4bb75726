#pragma once

#include "render/frame.h"
#include "render/sector_state.h"

#include <string>

// What a frame shows, in German words, for a screen reader: the view, the orbit's eccentricity
// in percent, the planet's angle in degrees, and what the view adds (the recorded sectors, and
// once both are recorded each one's area as a share of the ellipse's, which a pupil who cannot
// see the hatches can compare; the companion orbit). UTF-8. The inputs are those of a frame
// drawn.
std::string DescribeFrame(const FrameInputs& inputs, const SectorState& sectors);
