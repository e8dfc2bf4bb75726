// A long run at eccentricity 98 in the second-law view, with repaints in between: the resident
// memory after the first 1000 ticks and at the end must differ by less than 1 MiB.
//   KEPLER_SOAK_TICKS=100000 ui_tests --gtest_filter='Soak*'
#include "form_fixture.h"
#include "platform/resident_memory.h"

#include <QRadioButton>

namespace {

constexpr std::int64_t kMiB = 1 << 20;
constexpr int kSettlingTicks = 1000;

// The sanitizers keep freed memory in quarantine, so resident memory grows there by design.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryIsMeaningful = false;
#else
constexpr bool kMemoryIsMeaningful = true;
#endif
#else
constexpr bool kMemoryIsMeaningful = true;
#endif

TEST_F(FormTest, SoakKeepsMemoryFlat) {
    bool ok = false;
    const int ticks
        = std::max(kSettlingTicks + 1, qEnvironmentVariableIntValue("KEPLER_SOAK_TICKS", &ok));
    const int total = ok ? ticks : 3000;
    form->SpinEdit1->SetValue(98);
    form->RadioButton2->click();

    std::int64_t settled = 0;
    for (int tick = 1; tick <= total; ++tick) {
        form->Timer1Timer();
        counter.now += 10;
        if (tick % 37 == 0)
            form->PaintBox1->repaint();
        if (tick % 100 == 0)
            QCoreApplication::processEvents();
        if (tick == kSettlingTicks)
            settled = ResidentMemoryBytes().value_or(0);
        ASSERT_LE(form->Sectors().Sector1.Count, SectorCapacity);
        ASSERT_LE(form->Sectors().Sector2.Count, SectorCapacity);
    }
    const std::int64_t end = ResidentMemoryBytes().value_or(0);
    std::printf(
        "soak: %d ticks, resident %.2f MiB after %d ticks, %.2f MiB at the end, growth %+.1f KiB\n",
        total, double(settled) / kMiB, kSettlingTicks, double(end) / kMiB,
        double(end - settled) / 1024);
    EXPECT_TRUE(errorBox.shown.isEmpty());
    if (kMemoryIsMeaningful && settled > 0) {
        EXPECT_LT(end - settled, kMiB);
    }
}

} // namespace
