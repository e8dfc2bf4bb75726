// The motion heard, as a pupil turns it on and off, through a sound device the test plays.
#include "form_fixture.h"
#include "platform/button.h"
#include "ui/motion_sound.h"
#include "ui/picture_actions.h"
#include "ui/prepared_start.h"
#include "ui/start_options.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <algorithm>
#include <thread>

namespace {

// A device whose samples the test takes when it likes; it can fail as a device's thread would.
class FakeDevice final : public SoundDevice {
public:
    FakeDevice(SoundSource source, SoundFailure failed, int* open)
        : source(std::move(source))
        , failed(std::move(failed))
        , open_(open) {
        ++*open_;
    }
    ~FakeDevice() override { --*open_; }

    SoundSource source;
    SoundFailure failed;

private:
    int* open_;
};

class MotionSoundTest : public FormTest {
protected:
    void SetUp() override {
        QSettings().remove(QStringLiteral("sound/on"));
        Make();
    }
    void TearDown() override {
        form.reset();
        QSettings().remove(QStringLiteral("sound/on"));
    }
    // A window as the program makes it, with the sound device replaced.
    void Make() {
        form.reset();
        form = std::make_unique<TForm1>(FormServices { errorBox, counter, [] {},
            [](QTimer&) { return true; }, [this](QWidget*, const QString& text) { told << text; },
            [this](int, SoundSource source, SoundFailure failed) -> SoundOpening {
                if (!refusal.empty())
                    return { nullptr, refusal };
                auto device = std::make_unique<FakeDevice>(source, failed, &openDevices);
                last = device.get();
                return { std::move(device), {} };
            } });
        ASSERT_TRUE(ShowActive(*form));
    }
    int PeakOfNext10Ms() const {
        std::vector<std::int16_t> frames(2 * kSoundSampleRate / 100);
        last->source(frames);
        int peak = 0;
        for (const std::int16_t s : frames)
            peak = std::max(peak, std::abs(int { s }));
        return peak;
    }

    QStringList told;
    std::string refusal;
    int openDevices = 0;
    FakeDevice* last = nullptr;
};

TEST_F(MotionSoundTest, IsOffUntilTurnedOnByItsKeyWhereverTheFocusIsAndIsRemembered) {
    EXPECT_EQ(openDevices, 0);
    form->SpinEdit3->Editor()->setFocus();
    QTest::keyClick(form->SpinEdit3->Editor(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(openDevices, 1);
    EXPECT_EQ(told.last(), QString::fromUtf8("Ton an; Steuerung T schaltet ihn aus"));
    EXPECT_EQ(Text(form->SpinEdit3), "60") << "the key is the window's, not the field's";

    Make(); // the next start
    EXPECT_EQ(openDevices, 1) << "remembered";
    EXPECT_TRUE(form->Sound().On());
    EXPECT_TRUE(told.filter(QStringLiteral("Ton")).size() == 1) << "not told at start";
    form->Button1->setFocus();
    QTest::keyClick(form->Button1, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(openDevices, 0);
    EXPECT_EQ(told.last(), QString::fromUtf8("Ton aus; Steuerung T schaltet ihn an"));
    Make();
    EXPECT_EQ(openDevices, 0);
}

TEST_F(MotionSoundTest, HasACheckableItemInThePicturesMenuNamedWithItsKey) {
    const QList<QAction*> items = form->Pictures().Menu()->actions();
    const auto toggle = std::find_if(items.begin(), items.end(),
        [](const QAction* item) { return item->text().startsWith(QStringLiteral("Ton\t")); });
    ASSERT_NE(toggle, items.end());
    EXPECT_TRUE((*toggle)->isCheckable());
    (*toggle)->trigger();
    EXPECT_EQ(openDevices, 1);
    EXPECT_TRUE((*toggle)->isChecked());
}

TEST_F(MotionSoundTest, SoundsWhileTheAnimationRunsAndFadesWhenItStops) {
    form->Sound().SetOn(true);
    EXPECT_EQ(PeakOfNext10Ms(), 0) << "nothing before the animation runs";
    form->Button1Click();
    form->Timer1Timer();
    PeakOfNext10Ms();
    EXPECT_GT(PeakOfNext10Ms(), 1000);
    form->Button1Click();
    for (int i = 0; i < 30; ++i)
        PeakOfNext10Ms();
    EXPECT_EQ(PeakOfNext10Ms(), 0);
}

// A step of the angle by hand sounds a short tone, with the sound on, and is told; the running
// animation's own steps are the animation's sound, no such tone.
TEST_F(MotionSoundTest, AStepByHandSoundsBrieflyWhenTheSoundIsOn) {
    form->SpinEdit3->Editor()->setFocus();
    QTest::keyClick(form->SpinEdit3->Editor(), Qt::Key_Up);
    EXPECT_EQ(told.last(), QStringLiteral("mittlerer Abstand")) << "told with the sound off too";
    form->Sound().SetOn(true);
    EXPECT_EQ(PeakOfNext10Ms(), 0);
    QTest::keyClick(form->SpinEdit3->Editor(), Qt::Key_Up);
    EXPECT_GT(PeakOfNext10Ms(), 1000);
    for (int i = 0; i < 20; ++i)
        PeakOfNext10Ms();
    EXPECT_EQ(PeakOfNext10Ms(), 0) << "short: gone within 200 ms";
}

// Regression: --sound wrote the remembered setting, so one prepared start turned the sound on
// for every later start, and nothing turned it off for one.
TEST_F(MotionSoundTest, AStartsOptionsHoldForThatStartAlone) {
    struct Case {
        bool remembered;
        const char* option;
        bool on;
    };
    for (const Case c : { Case { false, "--sound", true }, Case { true, "--no-sound", false },
             Case { false, "--no-sound", false }, Case { true, "--sound", true } }) {
        QSettings().setValue(QStringLiteral("sound/on"), c.remembered);
        Make();
        const StartRequest request = ReadStartOptions({ QString::fromUtf8(c.option) }, "1.0.0");
        ASSERT_TRUE(std::holds_alternative<StartOptions>(request));
        OpenPrepared(*form, std::get<StartOptions>(request));
        EXPECT_EQ(form->Sound().On(), c.on) << c.option << " remembered " << c.remembered;
        EXPECT_EQ(openDevices, c.on ? 1 : 0) << c.option;
        EXPECT_EQ(QSettings().value(QStringLiteral("sound/on")).toBool(), c.remembered)
            << c.option << " left the remembered setting";
    }
}

TEST_F(MotionSoundTest, NoDeviceIsToldOnceAndTheProgramGoesOn) {
    refusal = "Connection refused";
    form->Sound().SetOn(true);
    Settle();
    EXPECT_EQ(errorBox.shown, QStringList { QStringLiteral("Kein Ton: Connection refused") });
    EXPECT_FALSE(form->Sound().On());
    EXPECT_FALSE(QSettings().value(QStringLiteral("sound/on")).toBool());
    form->Button1Click();
    form->Timer1Timer();
    EXPECT_EQ(Text(form->SpinEdit3), "61");
}

TEST_F(MotionSoundTest, ADeviceFailingWhilePlayingIsToldOnceAndClosed) {
    form->Sound().SetOn(true);
    std::thread device([failed = last->failed] { failed("Verbindung beendet"); });
    device.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Sound().On(); }, 1000));
    Settle();
    EXPECT_EQ(errorBox.shown, QStringList { QStringLiteral("Kein Ton: Verbindung beendet") });
    EXPECT_EQ(openDevices, 0);
}

// The system's own device, wherever the tests run (a desktop with its sound server, a build
// machine with none, Windows under Wine with no audio device): it opens and closes, or the
// reason it cannot is told once; the window goes on either way.
TEST(SystemSoundDevice, OpensAndClosesOrIsToldOnce) {
    QSettings().remove(QStringLiteral("sound/on"));
    FakeErrorBox errorBox;
    ManualCounter counter;
    {
        TForm1 form(FormServices { errorBox, counter, [] {}, [](QTimer&) { return true; } });
        ASSERT_TRUE(ShowActive(form));
        form.Sound().SetOn(true, false);
        form.Button1Click();
        for (int tick = 0; tick < 20; ++tick)
            form.Timer1Timer();
        QTest::qWait(50);
        if (form.Sound().On()) {
            EXPECT_TRUE(errorBox.shown.isEmpty()) << qPrintable(errorBox.shown.join(" | "));
        } else {
            ASSERT_EQ(errorBox.shown.size(), 1);
            EXPECT_TRUE(errorBox.shown[0].startsWith(QStringLiteral("Kein Ton: ")));
        }
        EXPECT_EQ(form.SpinEdit3->Value(), 80);
        form.Sound().SetOn(false, false);
    }
    QSettings().remove(QStringLiteral("sound/on"));
}

} // namespace
