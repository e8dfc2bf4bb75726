// What the running animation tells a screen reader besides the frame: that it runs, the
// moments a pupil cannot see (both sectors recorded, the revolutions of the third law), at an
// ear's pace. Read as assistive technology receives them, from the window's notifications.
#include "form_fixture.h"
#include "platform/accessibility.h"

#include <QRadioButton>
#include <algorithm>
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

TEST_F(FormNotices, StartingSaysThatItRunsAndStoppingTellsTheFramesBriefWords) {
    form->Button1Click();
    ASSERT_EQ(Texts(), QStringList { QString::fromUtf8("Simulation läuft") });
    Run(3);
    form->Button1Click();
    ASSERT_EQ(heard.size(), 2U);
    EXPECT_EQ(heard[1].text,
        QString::fromUtf8("Planet bei 63°: rechts oben, mittlerer Abstand. "
                          "Exzentrizität 60 %."));
}

// Counted from a chime of the planet's after which everything else said is soon spoken, each
// count is told at the very tick of its chime, and the counts run two to one from any starting
// angle. The view's sizes and periods come first, once, after "Simulation läuft".
class ThirdLawCounts : public FormNotices, public testing::WithParamInterface<int> { };

TEST_P(ThirdLawCounts, AreToldAtTheirChimesTwoInnerToOneOuter) {
    form->SpinEdit3->SetValue(GetParam());
    form->RadioButton3->click();
    heard.clear();
    form->Button1Click();
    std::vector<std::int64_t> chimes; // the ticks that bring the planet round to 360°
    for (int tick = 0; tick < 1500; ++tick) {
        counter.now += 10;
        form->Timer1Timer();
        if (form->SpinEdit3->Value() == 360)
            chimes.push_back(counter.now);
    }
    const QStringList texts = Texts();
    ASSERT_GE(texts.size(), 4) << qPrintable(texts.join(" | "));
    EXPECT_EQ(texts[1].toStdString(), ThirdLawWords());
    const qsizetype begins = texts.indexOf(QStringLiteral("Zählung beginnt"));
    ASSERT_GE(begins, 2) << qPrintable(texts.join(" | "));
    for (qsizetype i = begins; i < texts.size(); ++i) {
        const int outer = static_cast<int>(i - begins);
        if (outer == 0)
            continue; // told as soon as what was being said has been spoken
        EXPECT_EQ(texts[i], QString::fromUtf8("außen %1, innen %2").arg(outer).arg(2 * outer));
        EXPECT_NE(std::find(chimes.begin(), chimes.end(), heard[i].at), chimes.end())
            << qPrintable(texts[i]) << " at " << heard[i].at << " is no chime's tick";
    }
    EXPECT_GE(texts.size() - begins, 3) << "two counts in 15 s: " << qPrintable(texts.join(" | "));
}

INSTANTIATE_TEST_SUITE_P(FormNotices, ThirdLawCounts, testing::Values(0, 60, 200, 340, 359));

// Each revolution records the same pair again: told once, with where each lies and its shape;
// the description keeps them while the sectors are cleared.
TEST_F(FormNotices, BothSectorsRecordedAreToldOnceWithTheirPlacesAndShares) {
    form->RadioButton2->click();
    form->Button1Click();
    Run(2000); // 20 s: five revolutions
    ASSERT_EQ(heard.size(), 2U) << qPrintable(Texts().join(" | "));
    const QString shares = heard[1].text;
    EXPECT_TRUE(QRegularExpression(
        QString::fromUtf8(
            "^gelb nahe der Sonne, kurz und breit; grün fern, lang und schmal: (beide|gelb) "
            "\\d+,\\d %(, grün \\d+,\\d %)? der Ellipse$"))
                    .match(shares)
                    .hasMatch())
        << qPrintable(shares);
    form->SpinEdit3->SetValue(305); // past the clearing at 300°: both sectors empty on screen
    form->Button1Click();
    EXPECT_TRUE(heard.back().text.contains(QString::fromUtf8("Zuletzt gelb ")))
        << qPrintable(heard.back().text);
}

// A step by hand says where it is; steps faster than the words are said wait, and only the
// last of them is told once the earlier words have been spoken.
TEST_F(FormNotices, AStepByHandIsToldAndQuickStepsOnlyByTheLast) {
    form->SpinEdit3->Editor()->setFocus();
    QTest::keyClick(form->SpinEdit3->Editor(), Qt::Key_Up);
    ASSERT_EQ(Texts(), QStringList { QStringLiteral("mittlerer Abstand") });
    form->SpinEdit3->SetValue(178);
    form->SpinEdit3->SetValue(179);
    form->SpinEdit3->SetValue(180);
    EXPECT_EQ(heard.size(), 1U);
    counter.now += NoticePacer::SpeakingMs("mittlerer Abstand");
    QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 2U, 5000);
    EXPECT_EQ(heard[1].text, QStringLiteral("fern, langsam"));
}

// With the angle running, a screen reader is not told of each of its values.
TEST_F(FormNotices, TheRunningAnglesValueIsToldWhenItStops) {
    form->Button1Click();
    EXPECT_TRUE(AccessibleUpdatesHeld(form->SpinEdit3->Editor()));
    Run(100);
    form->Button1Click();
    EXPECT_FALSE(AccessibleUpdatesHeld(form->SpinEdit3->Editor()));
}

// A start before the window is active (a prepared start's --run) is told again once it is,
// after the screen reader has read the window.
TEST_F(FormNotices, AStartBeforeTheWindowIsActiveIsToldOnceItIs) {
    form.reset();
    heard.clear();
    form = std::make_unique<TForm1>(
        FormServices { errorBox, counter, [] {}, [](QTimer&) { return true; },
            [this](QWidget*, const QString& text) {
                heard.push_back({ counter.now, text });
            } });
    form->Button1Click();
    ASSERT_TRUE(ShowActive(*form));
    Run(1000);
    EXPECT_EQ(Texts().count(QString::fromUtf8("Simulation läuft")), 2)
        << qPrintable(Texts().join(" | "));
}

} // namespace
