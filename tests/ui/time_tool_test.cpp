// The teacher's time: a slow motion and single steps, from the picture's menu and their keys.
#include "form_fixture.h"
#include "lesson/planet_time.h"
#include "ui/picture_actions.h"
#include "ui/time_tool.h"

#include <QAction>
#include <QMenu>
#include <QRadioButton>
#include <vector>

namespace {

class TimeToolTest : public FormTest {
protected:
    void SetUp() override { CreateTicked(told); }
    // The first sector as the running animation records it from `angle` in `ticks`, the
    // counter moving on by the timer's interval, in the second law's view and from empty.
    Sector TickedFrom(std::int64_t angle, int ticks) {
        form->RadioButton2->click();
        form->SpinEdit3->SetValue(angle);
        form->SpinEdit1->SetValue(61);
        form->SpinEdit1->SetValue(60); // empties the sectors
        form->Button1Click();
        for (int tick = 0; tick < ticks; ++tick) {
            counter.now += form->Timer1->IntervalMs();
            form->Timer1Timer();
        }
        form->Button1Click();
        return form->Sectors().Sector1;
    }

    QStringList told;
};

TEST(StepInterval, IsThePlanetsTenMillisecondsADegreeAtThePace) {
    struct Case {
        int speed, ms;
    };
    for (const Case c :
        { Case { 100, 10 }, Case { 50, 20 }, Case { 25, 40 }, Case { 10, 100 }, Case { 30, 33 } })
        EXPECT_EQ(StepIntervalMs(c.speed), c.ms) << c.speed;
}

// The menu's items under "Werkzeuge", and F2 going slower wherever the focus is, each told;
// the timer steps a degree at the pace's interval.
TEST_F(TimeToolTest, TheMenuAndF2SetTheSlowMotionAndTellIt) {
    EXPECT_EQ(form->Timer1->IntervalMs(), 10) << "a start is at the planet's own pace";
    ASSERT_NE(Item("Zeitlupe 25 %"), nullptr);
    EXPECT_TRUE(Item("Tempo 100 %")->isChecked());
    Item("Zeitlupe 25 %")->trigger();
    EXPECT_EQ(form->Timer1->IntervalMs(), 40);
    EXPECT_EQ(told.last(), QString::fromUtf8("Zeitlupe 25 %"));
    EXPECT_TRUE(Item("Zeitlupe 25 %")->isChecked());
    form->SpinEdit1->Editor()->setFocus();
    QStringList paces;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(form->SpinEdit1->Editor(), Qt::Key_F2);
        paces << told.last();
    }
    EXPECT_EQ(paces,
        (QStringList { QString::fromUtf8("Zeitlupe 10 %"), QString::fromUtf8("Tempo 100 %"),
            QString::fromUtf8("Zeitlupe 50 %"), QString::fromUtf8("Zeitlupe 25 %") }));
    EXPECT_EQ(Text(form->SpinEdit1), "60") << "the key is the window's";
    EXPECT_TRUE(Item("Langsamer")->text().endsWith(QStringLiteral("\tF2")));
}

// At a quarter of the pace a sector still spans 50 steps of the angle, in four times the
// wall clock's time: the same points as at the planet's own pace.
TEST_F(TimeToolTest, ASlowMotionRecordsTheSameSectors) {
    const Sector atFullPace = TickedFrom(15, 80);
    form->Time().SetSpeed(25, false);
    const std::int64_t start = counter.now;
    const Sector slow = TickedFrom(15, 80);
    EXPECT_EQ(counter.now - start, 4 * 80 * 10);
    ASSERT_GT(atFullPace.Count, 40);
    ASSERT_EQ(slow.Count, atFullPace.Count);
    for (std::int32_t i = 0; i < slow.Count; ++i)
        EXPECT_EQ(slow.Points[i], atFullPace.Points[i]) << i;
}

// Page Down and Page Up step the standing angle as Up and Down on it do, wrapping as the
// animation does, and tell the angle with where it is; while it runs they do nothing.
TEST_F(TimeToolTest, PageKeysStepTheStandingAngleWhereverTheFocusIs) {
    form->SpinEdit2->Editor()->setFocus();
    QTest::keyClick(form->SpinEdit2->Editor(), Qt::Key_PageDown);
    EXPECT_EQ(Text(form->SpinEdit3), "61");
    EXPECT_EQ(told.last(), QString::fromUtf8("61°: mittlerer Abstand"));
    QTest::keyClick(form->SpinEdit2->Editor(), Qt::Key_PageUp);
    QTest::keyClick(form->SpinEdit2->Editor(), Qt::Key_PageUp);
    EXPECT_EQ(Text(form->SpinEdit3), "59");
    form->SpinEdit3->SetValue(360);
    QTest::keyClick(form->SpinEdit2->Editor(), Qt::Key_PageDown);
    EXPECT_EQ(Text(form->SpinEdit3), "0");
    QTest::keyClick(form->SpinEdit2->Editor(), Qt::Key_PageUp);
    EXPECT_EQ(Text(form->SpinEdit3), "360");
    EXPECT_EQ(Text(form->SpinEdit2), "60");
    form->Button1Click();
    QTest::keyClick(form->SpinEdit2->Editor(), Qt::Key_PageDown);
    EXPECT_EQ(Text(form->SpinEdit3), "360");
}

// Steps forward record the sector as the animation's ticks do: the same points.
TEST_F(TimeToolTest, StepsForwardRecordTheSectorAsTheAnimationDoes) {
    const Sector ticked = TickedFrom(15, 12);
    form->SpinEdit3->SetValue(15);
    form->SpinEdit1->SetValue(61);
    form->SpinEdit1->SetValue(60); // empties the sectors
    for (int i = 0; i < 12; ++i) {
        counter.now += 10;
        Item("Schritt vor")->trigger();
    }
    EXPECT_EQ(Text(form->SpinEdit3), "27");
    const Sector stepped = form->Sectors().Sector1;
    ASSERT_GT(ticked.Count, 0);
    ASSERT_EQ(stepped.Count, ticked.Count);
    for (std::int32_t i = 0; i < stepped.Count; ++i)
        EXPECT_EQ(stepped.Points[i], ticked.Points[i]) << i;
}

} // namespace
