// What the running animation tells a screen reader besides the frame: that it runs, the
// moments a pupil cannot see (both sectors recorded, the revolutions of the third law), at an
// ear's pace. Read as assistive technology receives them, from the window's notifications.
#include "form_fixture.h"

#include <QRadioButton>
#include <vector>

namespace {

struct Told {
    std::int64_t at; // ms of the test's counter
    QString text;
};

class FormNotices : public FormTest {
protected:
    void SetUp() override {
        form = std::make_unique<TForm1>(FormServices { errorBox, counter, [] {},
            // The timer counts as running but never ticks: the test ticks it, 10 ms apart.
            [](QTimer&) { return true; },
            [this](QWidget*, const QString& text) {
                heard.push_back({ counter.now, text });
            } });
        ASSERT_TRUE(ShowActive(*form));
    }
    // The window tells into `heard`, which goes first.
    void TearDown() override { form.reset(); }

    void Run(int ticks) {
        for (int tick = 0; tick < ticks; ++tick) {
            counter.now += 10;
            form->Timer1Timer();
        }
    }
    QStringList Texts() const {
        QStringList texts;
        for (const Told& notice : heard)
            texts << notice.text;
        return texts;
    }

    std::vector<Told> heard;
};

TEST_F(FormNotices, StartingSaysThatItRunsAndStoppingTellsTheFrame) {
    form->Button1Click();
    ASSERT_EQ(Texts(), QStringList { QString::fromUtf8("Simulation läuft") });
    Run(3);
    form->Button1Click();
    ASSERT_EQ(heard.size(), 2U);
    EXPECT_TRUE(heard[1].text.contains(QString::fromUtf8("der Planet bei 63°")))
        << qPrintable(heard[1].text);
}

// From 60° the companion completes its turns at 157.5° and 337.5°, the planet its own at 360°
// (after 3 s), then every 3.61 s: offered at 3.0, 6.61 and 10.22 s, told once 4 s have passed
// since the last notice, each with the counts since the start.
TEST_F(FormNotices, TheThirdLawsRevolutionsAreCountedAtAnEarsPace) {
    form->RadioButton3->click();
    form->Button1Click();
    const std::int64_t start = counter.now;
    Run(1250);
    EXPECT_EQ(Texts(),
        (QStringList { QString::fromUtf8("Simulation läuft"), "innen 2, außen 1",
            "innen 4, außen 2", "innen 6, außen 3" }))
        << qPrintable(Texts().join(" | "));
    for (std::size_t i = 1; i < heard.size(); ++i)
        EXPECT_GE(heard[i].at - heard[i - 1].at, Narration::kNoticeSpacingMs) << i;
    EXPECT_EQ(heard.back().at - start, 12000);
}

TEST_F(FormNotices, BothSectorsRecordedAreToldWithTheirSharesWhichTheDescriptionKeeps) {
    form->RadioButton2->click();
    form->Button1Click();
    Run(600); // through the first sector (20°–70°) and the second (212°–262°) after the wrap
    ASSERT_EQ(heard.size(), 2U) << qPrintable(Texts().join(" | "));
    const QString shares = heard[1].text;
    EXPECT_TRUE(
        QRegularExpression(QString::fromUtf8("^gelb \\d+,\\d %, grün \\d+,\\d % der Ellipse$"))
            .match(shares)
            .hasMatch())
        << qPrintable(shares);
    // Equal times, equal areas: the same share, as the ear must hear it.
    EXPECT_EQ(shares.section(", ", 0, 0).mid(5), shares.section(", ", 1, 1).mid(5, 6));
    Run(50); // past the clearing at 300°: both sectors empty on screen
    form->Button1Click();
    EXPECT_TRUE(heard.back().text.contains(QString::fromUtf8("Zuletzt aufgezeichnet: ") + shares))
        << qPrintable(heard.back().text);
}

} // namespace
