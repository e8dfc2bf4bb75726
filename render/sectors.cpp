#include "render/sectors.h"

#include "orbit/planet_position.h"
#include "orbit/rounding.h"
#include "render/palette.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <span>

namespace {

void DrawSector(Canvas& canvas, const Sector& sector, TPoint sun, Rgb hatch) {
    if (sector.Count <= 0)
        return;
    canvas.SetBrushColor(hatch);
    canvas.SetBrushStyle(BrushStyle::BDiagonal);
    std::array<TPoint, SectorCapacity + 1> polygon;
    std::copy_n(sector.Points.begin(), sector.Count, polygon.begin());
    polygon[sector.Count] = sun;
    canvas.Polygon(std::span(polygon.data(), static_cast<std::size_t>(sector.Count) + 1));
}

void Append(Sector& sector, std::int32_t angle, TPoint planet) {
    // A list that is full drops the point rather than write past its end.
    if (sector.Count >= SectorCapacity)
        return;
    sector.Points[sector.Count] = planet;
    sector.Angles[sector.Count++] = angle;
}

void RecordSector(Sector& sector, std::int32_t angle, std::int64_t startAngle,
    const SectorState& clock, const OrbitGeometry& orbit, TPoint planet) {
    if (angle == startAngle) {
        sector.Count = 0;
        sector.Start = PlanetTime(angle, clock.CounterFrequency);
    }
    if (angle <= startAngle)
        return;
    sector.Now = PlanetTime(angle, clock.CounterFrequency);
    if (sector.Start == 0 || sector.Now - sector.Start >= clock.SectorDuration)
        return;
    const std::int32_t last = sector.Count > 0 ? sector.Angles[sector.Count - 1] : angle - 1;
    if (angle == last)
        return;
    if (angle != last + 1) {
        // The angle moved otherwise than the planet does: the fan it swept so far, step by step.
        sector.Count = 0;
        for (auto swept = static_cast<std::int32_t>(startAngle + 1); swept < angle; ++swept)
            Append(sector, swept, MainPlanetPosition(swept, orbit));
    }
    Append(sector, angle, planet);
}

bool SameMainOrbit(const OrbitGeometry& a, const OrbitGeometry& b) {
    return a.a1 == b.a1 && a.b1 == b.b1 && a.e1 == b.e1 && a.cx == b.cx && a.cy == b.cy;
}

void Place(Sector& sector, const OrbitGeometry& orbit) {
    for (std::int32_t i = 0; i < sector.Count; ++i)
        sector.Points[i] = MainPlanetPosition(sector.Angles[i], orbit);
}

void EmptyRecorded(SectorState& sectors) {
    sectors.Sector1.Count = 0;
    sectors.Sector2.Count = 0;
}

bool BothComplete(const SectorState& sectors) {
    return SectorComplete(sectors.Sector1, sectors.SectorDuration)
        && SectorComplete(sectors.Sector2, sectors.SectorDuration);
}

} // namespace

double SectorArea(const Sector& sector, TPoint sun) {
    const std::int32_t count = sector.Count;
    const SectorPoints& points = sector.Points;
    double twice = 0;
    for (std::int32_t i = 0; i <= count; ++i) {
        const TPoint a = i < count ? points[i] : sun;
        const TPoint b = i + 1 < count ? points[i + 1] : (i + 1 == count ? sun : points[0]);
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return std::abs(twice) / 2;
}

void ReadSectorClock(SectorState& sectors, const PerformanceCounter& counter) {
    sectors.CounterFrequency = counter.QueryPerformanceFrequency();
    sectors.SectorDuration = sectors.CounterFrequency / 2;
}

bool SectorComplete(const Sector& sector, std::int64_t duration) {
    return sector.Count > 0 && sector.Now - sector.Start >= duration;
}

double SectorShare(const Sector& sector, TPoint sun, const OrbitGeometry& orbit) {
    const double ellipse = std::numbers::pi * orbit.a1 * orbit.b1;
    return ellipse > 0 ? SectorArea(sector, sun) / ellipse : 0;
}

void EmptySectors(SectorState& sectors) {
    EmptyRecorded(sectors);
    sectors.Kept1.Count = 0;
    sectors.Kept2.Count = 0;
}

void PlaceSectors(SectorState& sectors, const OrbitGeometry& orbit) {
    if (SameMainOrbit(sectors.placedOn, orbit))
        return;
    for (Sector* sector : { &sectors.Sector1, &sectors.Sector2, &sectors.Kept1, &sectors.Kept2 })
        Place(*sector, orbit);
    sectors.placedOn = orbit;
}

void DrawSectors(
    Canvas& canvas, SectorState& sectors, TPoint sun, std::int32_t angle, bool keepPair) {
    if (!keepPair || BothComplete(sectors)) {
        sectors.Kept1.Count = 0;
        sectors.Kept2.Count = 0;
    }
    canvas.SetPenColor(palette::Gray);
    DrawSector(canvas, sectors.Kept1, sun, palette::Yellow);
    DrawSector(canvas, sectors.Kept2, sun, palette::Lime);
    DrawSector(canvas, sectors.Sector1, sun, palette::Yellow);
    DrawSector(canvas, sectors.Sector2, sun, palette::Lime);
    canvas.SetBrushStyle(BrushStyle::Solid);
    if (angle > kClearingAfter && angle < kClearingBefore) {
        if (keepPair && BothComplete(sectors)) {
            sectors.Kept1 = sectors.Sector1;
            sectors.Kept2 = sectors.Sector2;
        }
        EmptyRecorded(sectors);
    }
}

void RecordSectors(
    SectorState& sectors, std::int32_t angle, const OrbitGeometry& orbit, TPoint planet) {
    PlaceSectors(sectors, orbit);
    RecordSector(sectors.Sector1, angle, kFirstSectorStartAngle, sectors, orbit, planet);
    RecordSector(sectors.Sector2, angle, SecondSectorStartAngle(orbit.e1), sectors, orbit, planet);
}
