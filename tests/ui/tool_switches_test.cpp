// The teacher's tools on the picture: switched by the menu's items and their keys, told, and
// drawn in the frame on screen; a real orbit sets Exzentr. 1 and is named until it changes.
#include "form_fixture.h"
#include "render/tools.h"
#include "ui/tool_switches.h"

#include <QRadioButton>
#include <algorithm>

namespace {

class ToolSwitchesTest : public FormTest {
protected:
    void SetUp() override { CreateTicked(told); }
    bool Shows(const std::string& text) const {
        const std::vector<DrawCall>& calls = form->ShownFrame()->Calls();
        return std::any_of(calls.begin(), calls.end(), [&](const DrawCall& call) {
            return call.kind == DrawCall::Kind::Text && call.text == text;
        });
    }

    QStringList told;
};

// Each tool by its key, wherever the focus is, and by its item: checked, told and drawn.
TEST_F(ToolSwitchesTest, EachKeyAndItemSwitchesItsTool) {
    struct Case {
        int key;
        const char* item;
        bool ToolSet::*field;
    };
    for (const Case c : { Case { Qt::Key_F3, "Flächen messen", &ToolSet::areas },
             Case { Qt::Key_F4, "Flächenpaar stehen lassen", &ToolSet::keepPair },
             Case { Qt::Key_F6, "Perihel, Aphel und Halbachsen", &ToolSet::landmarks },
             Case { Qt::Key_F7, "Tabelle zum 3. Gesetz", &ToolSet::table },
             Case { Qt::Key_F8, "Geschwindigkeitspfeil", &ToolSet::arrows } }) {
        const QString name = QString::fromUtf8(c.item);
        QAction* item = Item(name);
        ASSERT_NE(item, nullptr) << c.item;
        EXPECT_TRUE(item->text().endsWith(QKeySequence(c.key).toString())) << c.item;
        form->SpinEdit3->Editor()->setFocus();
        QTest::keyClick(form->SpinEdit3->Editor(), Qt::Key(c.key));
        EXPECT_TRUE(form->Tools().On().*c.field) << c.item;
        EXPECT_TRUE(item->isChecked()) << c.item;
        EXPECT_EQ(told.last(), name + QStringLiteral(": an"));
        item->trigger();
        EXPECT_FALSE(form->Tools().On().*c.field) << c.item;
        EXPECT_EQ(told.last(), name + QStringLiteral(": aus"));
    }
    EXPECT_EQ(Text(form->SpinEdit3), "60") << "the keys are the window's";
    EXPECT_EQ(form->Tools().On(), ToolSet {});
}

TEST_F(ToolSwitchesTest, TheFrameOnScreenShowsTheToolsThatAreOn) {
    Item(QStringLiteral("Perihel, Aphel und Halbachsen"))->trigger();
    EXPECT_TRUE(Shows("Perihel"));
    EXPECT_TRUE(Shows("e = 0,60"));
    Item(QStringLiteral("Perihel, Aphel und Halbachsen"))->trigger();
    EXPECT_FALSE(Shows("Perihel"));
    EXPECT_EQ(Shown(), ExpectedFrame(60, 60, 60)) << "with every tool off, the lesson's frame";
}

// Mars's orbit: Exzentr. 1 at its nearest percent, the true figures on the picture and told;
// another eccentricity typed leaves the body.
TEST_F(ToolSwitchesTest, ARealOrbitSetsTheEccentricityUntilItChanges) {
    QAction* mars = Item(QStringLiteral("Mars"));
    ASSERT_NE(mars, nullptr);
    mars->trigger();
    EXPECT_EQ(Text(form->SpinEdit1), "9");
    EXPECT_TRUE(mars->isChecked());
    EXPECT_TRUE(Shows("Mars: e = 0,0934 (im Bild 9 %)"));
    EXPECT_EQ(told.last(),
        QString::fromUtf8("Mars: Exzentrizität 0,0934, große Halbachse 1,524 AE, Umlaufzeit "
                          "1,881 Jahre"));
    form->SpinEdit1->SetValue(30);
    EXPECT_EQ(form->Tools().Orbit(), nullptr);
    EXPECT_TRUE(Item(QStringLiteral("Eigene Bahn"))->isChecked());
    EXPECT_FALSE(Shows("Mars: e = 0,0934 (im Bild 30 %)"));
    Item(QStringLiteral("Halleyscher Komet"))->trigger();
    EXPECT_EQ(Text(form->SpinEdit1), "97");
}

// The table counts both planets' revolutions as the animation runs in the third law's view,
// from its start: two to one. A revolution is 361 ticks, 360° and 0° being one place.
TEST_F(ToolSwitchesTest, TheTableCountsTheRevolutions) {
    Item(QStringLiteral("Tabelle zum 3. Gesetz"))->trigger();
    form->RadioButton3->click();
    form->SpinEdit3->SetValue(0);
    form->Button1Click();
    for (int tick = 0; tick < 722; ++tick)
        form->Timer1Timer();
    EXPECT_TRUE(Shows("Umläufe: außen 2, innen 4"));
    EXPECT_TRUE(Shows("T²/a³: außen 1,00, innen 1,00"));
    form->Button1Click();
    form->Button1Click();
    form->Timer1Timer();
    EXPECT_TRUE(Shows("Umläufe: außen 0, innen 0")) << "counted anew from a start";
}

} // namespace
