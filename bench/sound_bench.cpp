// What the motion's sound costs its device's thread: 10 ms of samples after one step of the
// animation, in each view, against the 10 ms they last.
#include "sound/sonification.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

void RenderAfterEachStep(benchmark::State& state) {
    const View view = static_cast<View>(state.range(0));
    Sonification sound;
    std::vector<std::int16_t> frames(2 * kSoundSampleRate / 100);
    std::int64_t angle = 0;
    for (auto _ : state) {
        const std::int64_t next = angle + 1 > 360 ? 0 : angle + 1;
        sound.Step({ angle, next, 0.6, 0.6, view });
        sound.Render(frames);
        benchmark::DoNotOptimize(frames.data());
        angle = next;
    }
}
BENCHMARK(RenderAfterEachStep)
    ->Arg(static_cast<int>(View::FirstLaw))
    ->Arg(static_cast<int>(View::SecondLaw))
    ->Arg(static_cast<int>(View::ThirdLaw));

} // namespace

BENCHMARK_MAIN();
