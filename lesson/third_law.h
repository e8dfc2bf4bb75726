#pragma once

// The third law's figures for one of its two orbits.
struct OrbitFigures {
    double axis = 1; // semi-major axis, relative to the larger orbit's
    double period = 1; // period, relative to the larger orbit's
    double seconds = 0; // period in seconds of the planet's time
    // T²/a³ of the relative figures: the same for both orbits, which is the law.
    double Ratio() const { return period * period / (axis * axis * axis); }
};

struct ThirdLawFigures {
    OrbitFigures outer;
    OrbitFigures inner;
};

// The figures of the two orbits the third law's view draws, from the companion's rate and the
// axis ratio the model fits them with.
ThirdLawFigures ThirdLaw();
