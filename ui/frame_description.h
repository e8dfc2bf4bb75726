#pragma once

#include "render/frame.h"
#include "render/sector_state.h"

#include <string>

// What a frame shows, in German words, for a screen reader: the view, the orbit's eccentricity
// in percent, the planet's angle in degrees, and what the view adds (the recorded sectors, the
// companion orbit). UTF-8.
std::string DescribeFrame(const FrameInputs& inputs, const SectorState& sectors);
