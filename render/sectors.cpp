#include "render/sectors.h"

#include "orbit/rounding.h"
#include "render/palette.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

void DrawSector(
    Canvas& canvas, const SectorPoints& points, std::int32_t count, TPoint sun, Rgb hatch) {
    if (count <= 0)
        return;
    canvas.SetBrushColor(hatch);
    canvas.SetBrushStyle(BrushStyle::BDiagonal);
    std::array<TPoint, SectorCapacity + 1> polygon;
    std::copy_n(points.begin(), count, polygon.begin());
    polygon[count] = sun;
    canvas.Polygon(std::span(polygon.data(), static_cast<std::size_t>(count) + 1));
}

void RecordSector(std::int32_t& count, SectorPoints& points, std::int64_t& start, std::int64_t& now,
    std::int64_t angle, std::int64_t startAngle, std::int64_t frequency, std::int64_t duration,
    TPoint planet) {
    if (angle == startAngle) {
        count = 0;
        start = PlanetTime(angle, frequency);
    }
    if (angle > startAngle) {
        now = PlanetTime(angle, frequency);
        const bool started = start != 0;
        const bool again = count > 0 && points[count - 1] == planet;
        // A list that is full drops the point rather than write past its end.
        if (started && now - start < duration && !again && count < SectorCapacity)
            points[count++] = planet;
    }
}

} // namespace

double SectorArea(const SectorPoints& points, std::int32_t count, TPoint sun) {
    double twice = 0;
    for (std::int32_t i = 0; i <= count; ++i) {
        const TPoint a = i < count ? points[i] : sun;
        const TPoint b = i + 1 < count ? points[i + 1] : (i + 1 == count ? sun : points[0]);
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return std::abs(twice) / 2;
}

std::int64_t SecondSectorStartAngle(double e1) {
    return Round((1 + static_cast<long double>(e1)) * 20 + 180);
}

void ReadSectorClock(SectorState& sectors, const PerformanceCounter& counter) {
    sectors.CounterFrequency = counter.QueryPerformanceFrequency();
    sectors.SectorDuration = sectors.CounterFrequency / 2;
}

void EmptySectors(SectorState& sectors) {
    sectors.Sector1Count = 0;
    sectors.Sector2Count = 0;
}

void DrawSectors(Canvas& canvas, SectorState& sectors, TPoint sun, std::int32_t angle) {
    canvas.SetPenColor(palette::Gray);
    DrawSector(canvas, sectors.Sector1Points, sectors.Sector1Count, sun, palette::Yellow);
    DrawSector(canvas, sectors.Sector2Points, sectors.Sector2Count, sun, palette::Lime);
    canvas.SetBrushStyle(BrushStyle::Solid);
    if (angle > kClearingAfter && angle < kClearingBefore)
        EmptySectors(sectors);
}

std::int64_t PlanetTime(std::int64_t angle, std::int64_t frequency) {
    // In milliseconds times ticks per millisecond, the whole ticks and the rest apart, so that
    // no angle typed overflows it at a counter of a nanosecond's ticks.
    const std::int64_t ms = angle * kPlanetMsPerDegree;
    return ms * (frequency / 1000) + ms * (frequency % 1000) / 1000;
}

void RecordSectors(SectorState& sectors, std::int32_t angle, double e1, TPoint planet) {
    const std::int64_t frequency = sectors.CounterFrequency, duration = sectors.SectorDuration;
    RecordSector(sectors.Sector1Count, sectors.Sector1Points, sectors.Sector1Start,
        sectors.Sector1Now, angle, kFirstSectorStartAngle, frequency, duration, planet);
    RecordSector(sectors.Sector2Count, sectors.Sector2Points, sectors.Sector2Start,
        sectors.Sector2Now, angle, SecondSectorStartAngle(e1), frequency, duration, planet);
}
