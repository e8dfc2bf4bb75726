#include "render/frame.h"

#include "orbit/orbit_fit.h"
#include "orbit/planet_position.h"
#include "orbit/rounding.h"
#include "render/palette.h"
#include "render/sectors.h"
#include "render/tools.h"

#include <optional>

namespace {

constexpr long double kAxisOverhang = 10; // pixels the axes reach past the orbit on each side
constexpr std::int32_t kSunRadius = 10;
constexpr std::int32_t kPlanetRadius = 5;
constexpr std::int32_t kSunLabelGap = 10; // from the Sun's centre down to its label
constexpr std::int32_t kPlanetLabelGap = 9; // from a planet's centre down to its label
constexpr const char* kSunLabel = "Sonne";
constexpr const char* kPlanetLabel = "Planet";

void DrawAxes(Canvas& canvas, const OrbitGeometry& o) {
    canvas.SetPenColor(palette::Green);
    canvas.Line(
        { Round(o.cx - o.a1 - kAxisOverhang), o.cy }, { Round(o.cx + o.a1 + kAxisOverhang), o.cy });
    canvas.Line(
        { o.cx, Round(o.cy - o.b1 - kAxisOverhang) }, { o.cx, Round(o.cy + o.b1 + kAxisOverhang) });
}

// An ellipse around an unrounded centre; the right and bottom edges reach one pixel further
// because the canvas excludes them.
void DrawOrbit(Canvas& canvas, long double centreX, long double centreY, double a, double b) {
    canvas.Ellipse(
        Round(centreX - a), Round(centreY - b), Round(centreX + a + 1), Round(centreY + b + 1));
}

void DrawPlanet(Canvas& canvas, TPoint p) {
    canvas.Ellipse(
        p.x - kPlanetRadius, p.y - kPlanetRadius, p.x + kPlanetRadius + 1, p.y + kPlanetRadius + 1);
}

} // namespace

void DrawFrame(Canvas& canvas, const FrameInputs& in, SectorState& sectors,
    const PerformanceCounter& counter) {
    ReadSectorClock(sectors, counter);
    const OrbitGeometry orbit = FitOrbits(in.width, in.height, in.p1, in.p2);
    const long double sunX = orbit.SunX();
    const TPoint sun { Round(sunX), orbit.cy };

    DrawAxes(canvas, orbit);
    if (in.view == View::SecondLaw) {
        PlaceSectors(sectors, orbit);
        DrawSectors(canvas, sectors, sun, in.angle, in.tools.on.keepPair);
    }

    canvas.SetPenColor(palette::Blue);
    canvas.SetBrushStyle(BrushStyle::Clear);
    DrawOrbit(canvas, orbit.cx, orbit.cy, orbit.a1, orbit.b1);
    if (in.view == View::ThirdLaw)
        DrawOrbit(canvas, sunX + orbit.c2, orbit.cy, orbit.a2, orbit.b2);

    const TPoint planet = MainPlanetPosition(in.angle, orbit);
    canvas.SetPenColor(palette::Fuchsia);
    canvas.Line(sun, planet);

    canvas.SetPenColor(palette::Yellow);
    canvas.SetBrushColor(palette::Yellow);
    canvas.Ellipse(Round(sunX - kSunRadius), orbit.cy - kSunRadius, Round(sunX + kSunRadius + 1),
        orbit.cy + kSunRadius + 1);

    canvas.SetPenColor(palette::Black);
    canvas.SetBrushColor(palette::Red);
    DrawPlanet(canvas, planet);

    std::optional<TPoint> companion;
    if (in.view == View::ThirdLaw) {
        companion = CompanionPlanetPosition(in.angle, orbit);
        canvas.SetBrushColor(palette::Navy);
        DrawPlanet(canvas, *companion);
    }

    if (in.view == View::SecondLaw)
        RecordSectors(sectors, in.angle, orbit, planet);

    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetFontColor(palette::Black);
    const std::int32_t sunLabelWidth = canvas.TextWidth(kSunLabel);
    canvas.TextOut(Round(sunX - Half(sunLabelWidth)), orbit.cy + kSunLabelGap, kSunLabel);
    const std::int32_t planetLabelWidth = canvas.TextWidth(kPlanetLabel);
    canvas.TextOut(planet.x - Half(planetLabelWidth), planet.y + kPlanetLabelGap, kPlanetLabel);
    if (companion)
        canvas.TextOut(
            companion->x - Half(planetLabelWidth), companion->y + kPlanetLabelGap, kPlanetLabel);

    DrawTools(canvas, in, orbit, sectors, planet);
}
