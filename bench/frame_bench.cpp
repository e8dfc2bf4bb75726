// The cost of one animation tick against its floor, side by side in one run: the floor makes,
// clears and presents (copies) an image of the drawing area's size; the tick is Timer1Timer's
// whole work in the real window (the angle one degree on, the orbit, the frame's calls, their
// damage against the last frame, drawing and showing that damage, the sectors). Each
// iteration runs one of each, so both see the same state of the machine, and the ratio of
// their mean times is reported. The clock advances 10 ms a tick, so that the second-law view
// records, completes and clears its sectors as the animation does, once per revolution; in
// second_law_recording the clock stands still, so that a sector, once started, takes a point
// every tick until its list is full: most ticks of a revolution then add a strip.
#include "blank_presenter.h"
#include "manual_counter.h"
#include "platform/spin_edit.h"
#include "ui/form.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

class SilentErrorBox final : public ErrorBox {
public:
    void Show(const QString&) override { }
};

// The window with its drawing area at the size, in the view, with full sectors in view 2.
std::unique_ptr<TForm1> MakeWindow(QSize size, View view, ManualCounter& counter, ErrorBox& box) {
    auto form = std::make_unique<TForm1>(FormServices { box, counter });
    form->resize(size.width() + TForm1::kPanelWidth, size.height());
    QRadioButton* views[] = { form->RadioButton1, form->RadioButton2, form->RadioButton3 };
    views[static_cast<int>(view)]->setChecked(true);
    form->show();
    (void)QTest::qWaitForWindowExposed(form.get());
    for (const int start : { 20, 212 }) {
        for (int angle = start; angle <= start + 50; ++angle) {
            form->SpinEdit3->SetValue(angle);
            counter.now += 9; // 50 frames after the start fit within the half second
        }
        counter.now += 1000; // the first sector is complete before the second starts
    }
    form->SpinEdit3->SetValue(100); // both sectors complete: frames draw them, record nothing
    return form;
}

void FrameAgainstFloor(benchmark::State& state, QSize size, View view, std::int64_t tickMs) {
    ManualCounter counter;
    SilentErrorBox box;
    const auto form = MakeWindow(size, view, counter, box);
    if (view == View::SecondLaw
        && (form->Sectors().Sector1Count != 50 || form->Sectors().Sector2Count != 50)) {
        state.SkipWithError("the sectors did not fill");
        return;
    }
    BlankPresenter bare;
    bare.resize(size);
    bare.show();
    (void)QTest::qWaitForWindowExposed(&bare);

    Clock::duration floor {}, frame {};
    for (auto _ : state) {
        const auto start = Clock::now();
        bare.PresentBlank();
        const auto middle = Clock::now();
        form->Timer1Timer();
        counter.now += tickMs;
        const auto end = Clock::now();
        floor += middle - start;
        frame += end - middle;
    }
    const double n = double(state.iterations());
    state.counters["floor_us"] = std::chrono::duration<double, std::micro>(floor).count() / n;
    state.counters["tick_us"] = std::chrono::duration<double, std::micro>(frame).count() / n;
    state.counters["ratio"] = double(frame.count()) / double(floor.count());
}

void Register() {
    const std::array<QSize, 3> sizes { QSize(707, 524), QSize(1920, 1080), QSize(3840, 2160) };
    const struct {
        const char* name;
        View view;
        std::int64_t tickMs; // of the clock, for each tick
    } runs[] = { { "first_law", View::FirstLaw, 10 }, { "second_law", View::SecondLaw, 10 },
        { "second_law_recording", View::SecondLaw, 0 }, { "third_law", View::ThirdLaw, 10 } };
    for (const QSize size : sizes) {
        for (const auto& run : runs) {
            const std::string name = std::to_string(size.width()) + "x"
                + std::to_string(size.height()) + "/" + run.name;
            benchmark::RegisterBenchmark(
                name.c_str(), FrameAgainstFloor, size, run.view, run.tickMs)
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    Register();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
