// The cost of one animation tick against its floor, side by side in one run: the floor makes,
// clears and presents (copies) an image of the drawing area's size; the tick is Timer1Timer's
// whole work in the real window (the angle one degree on, the orbit, the frame's calls, their
// damage against the last frame, drawing and showing that damage, the sectors). Each
// iteration runs one of each, so both see the same state of the machine, and the ratio of
// their mean times is reported. The second-law view records, completes and clears its sectors
// as the animation does, once per revolution.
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
    void Show(const QString&, const QString&) override { }
};

// The window with its drawing area at the size, in the view, with both sectors complete in
// view 2.
std::unique_ptr<TForm1> MakeWindow(QSize size, View view, ManualCounter& counter, ErrorBox& box) {
    auto form = std::make_unique<TForm1>(FormServices { box, counter });
    form->resize(size.width() + TForm1::kPanelWidth, size.height());
    QRadioButton* views[] = { form->RadioButton1, form->RadioButton2, form->RadioButton3 };
    views[static_cast<int>(view)]->setChecked(true);
    form->show();
    (void)QTest::qWaitForWindowExposed(form.get());
    for (int angle = 0; angle <= 300; ++angle)
        form->SpinEdit3->SetValue(angle);
    form->SpinEdit3->SetValue(100); // both sectors complete: frames draw them, record nothing
    return form;
}

// What a tick may cost, as a share of the floor at the size (DESIGN.md, "Drawing in bands"): a
// tick draws only around what changed, so on a large screen it costs a small part of making and
// presenting a whole image. The run reports `of_budget`, its ratio over this; above 1 a path
// costs more than it may.
double TickBudget(QSize size) {
    const qint64 pixels = qint64(size.width()) * size.height();
    return pixels <= 707 * 524 ? 1.25 : pixels <= 1920 * 1080 ? 0.3 : 0.08;
}

void FrameAgainstFloor(benchmark::State& state, QSize size, View view) {
    ManualCounter counter;
    SilentErrorBox box;
    const auto form = MakeWindow(size, view, counter, box);
    if (view == View::SecondLaw
        && (form->Sectors().Sector1.Count == 0 || form->Sectors().Sector2.Count == 0)) {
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
        counter.now += 10;
        const auto end = Clock::now();
        floor += middle - start;
        frame += end - middle;
    }
    const double n = double(state.iterations());
    state.counters["floor_us"] = std::chrono::duration<double, std::micro>(floor).count() / n;
    state.counters["tick_us"] = std::chrono::duration<double, std::micro>(frame).count() / n;
    state.counters["ratio"] = double(frame.count()) / double(floor.count());
    state.counters["of_budget"] = state.counters["ratio"] / TickBudget(size);
}

void Register() {
    const std::array<QSize, 3> sizes { QSize(707, 524), QSize(1920, 1080), QSize(3840, 2160) };
    const struct {
        const char* name;
        View view;
    } runs[] = { { "first_law", View::FirstLaw }, { "second_law", View::SecondLaw },
        { "third_law", View::ThirdLaw } };
    for (const QSize size : sizes) {
        for (const auto& run : runs) {
            const std::string name = std::to_string(size.width()) + "x"
                + std::to_string(size.height()) + "/" + run.name;
            benchmark::RegisterBenchmark(name.c_str(), FrameAgainstFloor, size, run.view)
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
