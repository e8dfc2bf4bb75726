// Thousands of random events on the window, seeded and repeatable: clicks on every control,
// typed keys (refused ones too), pasted text, view switches, resizes down to nothing and up,
// the animation on and off, ticks and repaints. After every event no sector list may exceed
// its capacity, at most one error box may be open, and the window must still answer.
//   KEPLER_RANDOM_SEED=N KEPLER_RANDOM_EVENTS=N ui_tests --gtest_filter='RandomUse*'
#include "active_window.h"
#include "form_fixture.h"
#include "platform/button.h"

#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <random>

namespace {

// Counts how many boxes are open at once; while one is open, the animation's ticks and the
// repaints go on, as they do behind a real modal box.
class NestingErrorBox final : public ErrorBox {
public:
    void Show(const QString&, const QString&) override {
        ++open;
        most = std::max(most, open);
        ++shown;
        if (whileOpen)
            whileOpen();
        --open;
    }

    int open = 0, most = 0, shown = 0;
    std::function<void()> whileOpen;
};

std::uint32_t EnvironmentNumber(const char* name, std::uint32_t fallback) {
    bool ok = false;
    const std::uint32_t value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

class RandomUse : public testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm1>(FormServices { box, counter, [] {} });
        ASSERT_TRUE(ShowActive(*form));
        box.whileOpen = [this] {
            for (int i = 0; i < 3; ++i) {
                form->Timer1Timer();
                form->PaintBox1->repaint();
                QCoreApplication::processEvents();
            }
        };
    }

    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }

    TSpinEdit* AnyEdit() {
        TSpinEdit* edits[] = { form->SpinEdit1, form->SpinEdit2, form->SpinEdit3 };
        return edits[Pick(3)];
    }

    QString AnyText() {
        static const QString alphabet = QStringLiteral("0123456789+-$xX ,.a");
        static const QStringList whole { "150", "-150", "100", "98", "0", "2147483647",
            "-2147483648", "99999999999", "$FF", "", "360", "301", "20", "212" };
        if (Pick(2) == 0)
            return whole[Pick(whole.size())];
        QString text;
        for (int i = Pick(12); i > 0; --i)
            text += alphabet[Pick(alphabet.size())];
        return text;
    }

    // One random event; returns what it was, for the failure message.
    QString Act() {
        switch (Pick(10)) {
        case 0:
            QTest::mouseClick(form->Button1, Qt::LeftButton);
            return "click Simulation";
        case 1: {
            QRadioButton* views[] = { form->RadioButton1, form->RadioButton2, form->RadioButton3 };
            QTest::mouseClick(views[Pick(3)], Qt::LeftButton);
            return "click a view";
        }
        case 2: {
            TSpinEdit* edit = AnyEdit();
            QTest::mouseClick(Pick(2) ? edit->UpButton() : edit->DownButton(), Qt::LeftButton);
            return "click an arrow";
        }
        case 3:
        case 4: {
            static const std::vector<Qt::Key> keys { Qt::Key_0, Qt::Key_1, Qt::Key_5, Qt::Key_9,
                Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Comma, Qt::Key_Period, Qt::Key_A, Qt::Key_X,
                Qt::Key_Dollar, Qt::Key_Space, Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete,
                Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_Tab };
            QWidget* target
                = QApplication::focusWidget() ? QApplication::focusWidget() : AnyEdit()->Editor();
            QTest::keyClick(target, keys[Pick(int(keys.size()))]);
            return "type a key";
        }
        case 5: {
            TSpinEdit* edit = AnyEdit();
            QApplication::clipboard()->setText(AnyText());
            edit->Editor()->setFocus(Qt::MouseFocusReason);
            if (Pick(2))
                edit->Editor()->selectAll();
            edit->Editor()->paste();
            return "paste \"" + QApplication::clipboard()->text() + "\"";
        }
        case 6: {
            const int width = Pick(4) == 0 ? Pick(170) : Pick(1600);
            const int height = Pick(4) == 0 ? Pick(90) : Pick(1000);
            form->resize(width, height);
            return QStringLiteral("resize to %1 x %2").arg(width).arg(height);
        }
        case 7:
            form->Timer1Timer();
            return "tick";
        case 8:
            form->PaintBox1->repaint();
            return "repaint";
        default:
            QTest::qWait(Pick(15)); // the real timer ticks meanwhile when it runs
            return "wait";
        }
    }

    bool Answers() {
        bool answered = false;
        QTimer::singleShot(0, form.get(), [&] { answered = true; });
        QCoreApplication::processEvents();
        return answered;
    }

    NestingErrorBox box;
    ManualCounter counter;
    std::unique_ptr<TForm1> form;
    const std::uint32_t seed = EnvironmentNumber("KEPLER_RANDOM_SEED", 20261220);
    std::mt19937 random { seed };
};

TEST_F(RandomUse, NothingOverrunsStacksOrHangs) {
    const std::uint32_t events = EnvironmentNumber("KEPLER_RANDOM_EVENTS", 3000);
    for (std::uint32_t event = 0; event < events; ++event) {
        const QString what = Act();
        counter.now += Pick(40);
        QCoreApplication::processEvents();
        const SectorState& s = form->Sectors();
        ASSERT_TRUE(s.Sector1.Count >= 0 && s.Sector1.Count <= SectorCapacity
            && s.Sector2.Count >= 0 && s.Sector2.Count <= SectorCapacity)
            << "seed " << seed << ", event " << event << ": " << qPrintable(what);
        ASSERT_LE(box.most, 1) << "seed " << seed << ", event " << event << ": "
                               << qPrintable(what);
        ASSERT_TRUE(Answers()) << "seed " << seed << ", event " << event << ": "
                               << qPrintable(what);
    }
    std::printf("seed %u: %u random events, %d error boxes, at most %d open at once\n", seed,
        events, box.shown, box.most);
}

} // namespace
