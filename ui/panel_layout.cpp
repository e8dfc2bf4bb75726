#include "ui/panel_layout.h"

namespace {

// A finger's target; a spin edit is its field and its two arrows, each a target.
constexpr int kFinger = 44;
constexpr int kField = 96;
constexpr int kSpinWidth = kField + 2 * kFinger;
constexpr int kLabelHeight = 16;
constexpr int kGap = 8;

// Each label above its spin edit; the button and the views in rows of their own below them.
constexpr PanelLayout kFingerColumn {
    .width = kSpinWidth + 2 * kGap,
    .heightBelow = 418,
    .eccentricityLabel = QRect(kGap, 8, kSpinWidth, kLabelHeight),
    .eccentricity = QRect(kGap, 26, kSpinWidth, kFinger),
    .angleLabel = QRect(kGap, 78, kSpinWidth, kLabelHeight),
    .angle = QRect(kGap, 96, kSpinWidth, kFinger),
    .companionLabel = QRect(kGap, 148, kSpinWidth, kLabelHeight),
    .companion = QRect(kGap, 166, kSpinWidth, kFinger),
    .button = QRect(kGap, 222, kSpinWidth, kFinger),
    .views = { QRect(kGap, 278, kSpinWidth, kFinger), QRect(kGap, 322, kSpinWidth, kFinger),
        QRect(kGap, 366, kSpinWidth, kFinger) },
    .arrowsBeside = true,
};

// The three values side by side, the button and the views in the row below.
constexpr int kColumn = kSpinWidth + kGap;
constexpr int kRowWidth = 136;
constexpr int kRowStep = kRowWidth + kGap;
constexpr PanelLayout kFingerRows {
    .width = 3 * kColumn + kGap,
    .heightBelow = 132,
    .eccentricityLabel = QRect(kGap, 8, kSpinWidth, kLabelHeight),
    .eccentricity = QRect(kGap, 26, kSpinWidth, kFinger),
    .angleLabel = QRect(kGap + kColumn, 8, kSpinWidth, kLabelHeight),
    .angle = QRect(kGap + kColumn, 26, kSpinWidth, kFinger),
    .companionLabel = QRect(kGap + 2 * kColumn, 8, kSpinWidth, kLabelHeight),
    .companion = QRect(kGap + 2 * kColumn, 26, kSpinWidth, kFinger),
    .button = QRect(kGap, 80, kRowWidth, kFinger),
    .views = { QRect(kGap + kRowStep, 80, kRowWidth, kFinger),
        QRect(kGap + 2 * kRowStep, 80, kRowWidth, kFinger),
        QRect(kGap + 3 * kRowStep, 80, kRowWidth, kFinger) },
    .arrowsBeside = true,
};

} // namespace

const PanelLayout& ChoosePanelLayout(Pointer pointer, bool below, int windowWidth) {
    if (pointer == Pointer::Mouse)
        return kMousePanel;
    return below && windowWidth >= kFingerRows.width ? kFingerRows : kFingerColumn;
}
