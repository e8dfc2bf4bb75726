#pragma once

// The ranges of the values a teacher sets, in the window and at a prepared start alike: the
// controls clamp to them, the command line and the page's address refuse what lies outside,
// and the help names them.
struct ValueRange {
    int low, high;
};

inline constexpr ValueRange kEccentricityRange { 0, 98 }; // percent, both orbits
inline constexpr ValueRange kAngleRange { 0, 360 }; // degrees of the mean anomaly
inline constexpr ValueRange kViewRange { 1, 3 }; // the laws' numbers
inline constexpr ValueRange kZoomRange { 100, 400 }; // percent of the desktop's own size
inline constexpr ValueRange kSpeedRange { 10, 100 }; // percent of the planet's own pace
