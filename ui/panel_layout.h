#pragma once

#include <QRect>
#include <array>

// What the window's user points with: a mouse (or a touchpad, a pen), or a finger, whose
// controls must be larger to be hit.
enum class Pointer { Mouse, Finger };

// Where the panel's controls stand, in the panel's own pixels. The mouse's layout is the one
// the window was designed with, beside the picture or below it. For a finger every target is
// at least 44 × 44 (the tablet platforms' own guideline), the spin edits' arrows beside their
// fields: in one column beside the picture, or in two rows below it where the page is wide
// enough. In each, the controls' order by rows, top to bottom and left to right, is the
// reading order: the eccentricity, the angle, the second eccentricity, the button, the views.
struct PanelLayout {
    int width;
    int heightBelow; // the rows it takes below the picture
    QRect eccentricityLabel, eccentricity;
    QRect angleLabel, angle;
    QRect companionLabel, companion;
    QRect button;
    std::array<QRect, 3> views; // the first law's, the second's, the third's
    bool arrowsBeside; // the spin edits' arrows beside each other, not one above the other
};

// The mouse's layout: the design's places, the controls ending 233 pixels down.
inline constexpr PanelLayout kMousePanel {
    .width = 164,
    .heightBelow = 244,
    .eccentricityLabel = QRect(16, 28, 65, 16),
    .eccentricity = QRect(96, 24, 56, 26),
    .angleLabel = QRect(16, 60, 70, 16),
    .angle = QRect(96, 56, 56, 26),
    .companionLabel = QRect(16, 92, 65, 16),
    .companion = QRect(96, 88, 56, 26),
    .button = QRect(21, 128, 124, 25),
    .views = { QRect(40, 168, 100, 17), QRect(40, 192, 100, 17), QRect(40, 216, 100, 17) },
    .arrowsBeside = false,
};

// The layout for the pointer, the panel beside the picture or below it in a window of the width.
const PanelLayout& ChoosePanelLayout(Pointer pointer, bool below, int windowWidth);
