/*
 * Checks the panel's geometry twice: first as the plain rectangles ChoosePanelLayout returns for a
 * pointer, a placement and a window width, then on the real window made for a finger. The
 * parameterized cases check containment, overlap and reading order for both pointers, and target
 * sizes for the finger alone. The window test measures the widgets themselves and clicks near
 * their edges, since a correct rectangle does not prove that the widget fills it or takes the tap.
 */
#include "form_fixture.h"
#include "platform/button.h"
#include "ui/panel_layout.h"

#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <vector>

namespace {

// The least width and height accepted for a target, in the layout's own units.
constexpr int kFinger = 44;

// The panel's controls in reading order.
std::vector<QRect> Controls(const PanelLayout& layout) {
    return { layout.eccentricity, layout.angle, layout.companion, layout.button, layout.views[0],
        layout.views[1], layout.views[2] };
}

struct Placement {
    const char* name;
    Pointer pointer;
    bool below;
    int windowWidth;
};

class PanelLayoutTest : public testing::TestWithParam<Placement> { };

TEST_P(PanelLayoutTest, ControlsStandApartInThePanelInReadingOrderByRows) {
    const PanelLayout& layout
        = ChoosePanelLayout(GetParam().pointer, GetParam().below, GetParam().windowWidth);
    const QRect panel(0, 0, layout.width, layout.heightBelow);
    std::vector<QRect> all = Controls(layout);
    // The labels count for containment and overlap, but not for the reading order checked below.
    all.insert(all.end(), { layout.eccentricityLabel, layout.angleLabel, layout.companionLabel });
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(panel.contains(all[i])) << i;
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(all[i].intersects(all[j])) << i << " and " << j;
    }
    // Assistive technology reads a container's controls by rows, top to bottom, left to right.
    const std::vector<QRect> controls = Controls(layout);
    std::vector<QRect> byRows = controls;
    // Tops are compared exactly, so controls meant as one row must share the same top: one
    // standing a single pixel lower sorts after the whole row, even if it is leftmost.
    std::stable_sort(byRows.begin(), byRows.end(), [](const QRect& a, const QRect& b) {
        return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
    });
    EXPECT_EQ(byRows, controls);
    if (GetParam().pointer == Pointer::Mouse)
        return;
    // With the arrows beside the field, a spin edit 44 high must be at least 132 wide: 88 for the
    // two arrows and 44 left to type in.
    EXPECT_TRUE(layout.arrowsBeside);
    for (const QRect& control : controls) {
        EXPECT_GE(control.width(), kFinger);
        EXPECT_GE(control.height(), kFinger);
    }
    // Each spin edit is its field and its two arrows, squares of its height.
    for (const QRect& spin : { layout.eccentricity, layout.angle, layout.companion })
        EXPECT_GE(spin.width() - 2 * spin.height(), kFinger);
}

INSTANTIATE_TEST_SUITE_P(Placements, PanelLayoutTest,
    testing::Values(Placement { "MouseBeside", Pointer::Mouse, false, 871 },
        Placement { "MouseBelow", Pointer::Mouse, true, 768 },
        Placement { "FingerBeside", Pointer::Finger, false, 1024 },
        Placement { "FingerBelow", Pointer::Finger, true, 768 },
        Placement { "FingerBelowANarrowPage", Pointer::Finger, true, 390 }),
    [](const testing::TestParamInfo<Placement>& info) { return info.param.name; });

TEST(PanelLayout, BelowAPageTooNarrowForRowsTheFingersControlsStandInAColumn) {
    const PanelLayout& rows = ChoosePanelLayout(Pointer::Finger, true, 768);
    // Addresses are compared, not values: one unit narrower than the rows need, the choice must be
    // the very layout used beside the page. This relies on ChoosePanelLayout returning references
    // to lasting objects.
    EXPECT_EQ(&ChoosePanelLayout(Pointer::Finger, true, rows.width - 1),
        &ChoosePanelLayout(Pointer::Finger, false, 1024));
    EXPECT_LT(rows.heightBelow, ChoosePanelLayout(Pointer::Finger, false, 1024).heightBelow);
}

// The window made for a finger: its arrows are a finger's targets, and a tap at an arrow's far
// corner steps the value.
TEST_F(FormTest, ForAFingerEveryTargetOfThePanelIsAFingersSize) {
    FormServices services { errorBox, counter };
    services.pointer = Pointer::Finger;
    form = std::make_unique<TForm1>(services);
    form->resize(1024, 768);
    ASSERT_TRUE(ShowActive(*form));
    EXPECT_EQ(form->Panel1->width(), ChoosePanelLayout(Pointer::Finger, false, 1024).width);
    std::vector<QWidget*> targets { form->Button1, form->RadioButton1, form->RadioButton2,
        form->RadioButton3 };
    for (TSpinEdit* spin : { form->SpinEdit1, form->SpinEdit2, form->SpinEdit3 })
        targets.insert(targets.end(), { spin->Editor(), spin->UpButton(), spin->DownButton() });
    for (const QWidget* target : targets) {
        EXPECT_GE(target->width(), kFinger) << target->metaObject()->className();
        EXPECT_GE(target->height(), kFinger) << target->metaObject()->className();
    }
    QToolButton* up = form->SpinEdit3->UpButton();
    // Two units in from the far edges, the point is still inside the arrow; a click at the full
    // width and height would miss it.
    QTest::mouseClick(up, Qt::LeftButton, {}, QPoint(up->width() - 2, up->height() - 2));
    QToolButton* down = form->SpinEdit1->DownButton();
    QTest::mouseClick(down, Qt::LeftButton, {}, QPoint(1, 1));
    // Both fields start at 60, so one step up and one step down show that each click reached its
    // own arrow exactly once.
    EXPECT_EQ(form->SpinEdit3->Value(), 61);
    EXPECT_EQ(form->SpinEdit1->Value(), 59);
    // The whole row of a view takes the tap, not only its circle and its words.
    QTest::mouseClick(form->RadioButton3, Qt::LeftButton, {},
        QPoint(form->RadioButton3->width() - 2, form->RadioButton3->height() - 2));
    EXPECT_TRUE(form->RadioButton3->isChecked());
}

} // namespace
