#include "render/tools.h"

#include "lesson/decimal_comma.h"
#include "lesson/third_law.h"
#include "orbit/planet_position.h"
#include "orbit/rounding.h"
#include "render/palette.h"
#include "render/sectors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::int32_t kLineHeight = 14; // a line of the frame's 11-pixel font
constexpr std::int32_t kMargin = 8; // from the picture's edge to the text in its corners
constexpr std::int32_t kMarkRadius = 3;
constexpr std::int32_t kCrossArm = 4;
constexpr std::int32_t kTextGap = 4; // between a mark or a line and its name
constexpr double kLabelGap = 6; // from a sector's outer edge to its label
constexpr double kArrowPixels = 30; // the velocity arrow on a circle
constexpr double kHeadLength = 9;
constexpr double kHeadHalfWidth = 4;

TPoint Rounded(double x, double y) {
    return { Round(x), Round(y) };
}

void Mark(Canvas& canvas, TPoint at) {
    canvas.Ellipse(
        at.x - kMarkRadius, at.y - kMarkRadius, at.x + kMarkRadius + 1, at.y + kMarkRadius + 1);
}

// Lines of text one below the other, each centred on `centreX`.
void CentredLines(
    Canvas& canvas, std::int32_t centreX, std::int32_t top, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        canvas.TextOut(centreX - Half(canvas.TextWidth(line)), top, line);
        top += kLineHeight;
    }
}

void DrawAreaLabel(Canvas& canvas, const Sector& sector, TPoint sun, const OrbitGeometry& orbit,
    const SectorState& clock) {
    if (sector.Count <= 0)
        return;
    const AreaLabel label = LabelOf(sector, sun, orbit, clock);
    const std::vector<std::string> lines { PercentOf(label.share),
        DecimalComma(label.seconds, 1) + " s" };
    std::int32_t width = 0;
    for (const std::string& line : lines)
        width = std::max(width, canvas.TextWidth(line));
    const double height = kLineHeight * static_cast<double>(lines.size());
    // Outside the orbit, on the ray from the Sun through the sector's middle place, its box
    // just clear of the orbit.
    const TPoint middle = sector.Points[sector.Count / 2];
    const double dx = middle.x - sun.x, dy = middle.y - sun.y;
    const double length = std::hypot(dx, dy);
    const double ux = length > 0 ? dx / length : 0, uy = length > 0 ? dy / length : -1;
    const double reach = kLabelGap + std::abs(ux) * width / 2 + std::abs(uy) * height / 2;
    const TPoint centre = Rounded(middle.x + ux * reach, middle.y + uy * reach);
    CentredLines(canvas, centre.x, Round(centre.y - height / 2), lines);
}

void DrawLandmarks(Canvas& canvas, const FrameInputs& inputs, const OrbitGeometry& orbit) {
    const Landmarks marks = LandmarksOf(orbit);
    canvas.SetPenColor(palette::Black);
    canvas.SetBrushColor(palette::Black);
    canvas.Line(marks.centre, marks.aphelion);
    canvas.Line(marks.centre, marks.minorVertex);
    Mark(canvas, marks.perihelion);
    Mark(canvas, marks.aphelion);
    const TPoint f = marks.secondFocus;
    canvas.Line({ f.x - kCrossArm, f.y - kCrossArm }, { f.x + kCrossArm + 1, f.y + kCrossArm + 1 });
    canvas.Line({ f.x - kCrossArm, f.y + kCrossArm }, { f.x + kCrossArm + 1, f.y - kCrossArm - 1 });

    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetFontColor(palette::Black);
    const std::int32_t aboveAxis = orbit.cy - kTextGap - kLineHeight;
    const std::string perihelion = "Perihel";
    canvas.TextOut(
        marks.perihelion.x - kTextGap - canvas.TextWidth(perihelion), aboveAxis, perihelion);
    canvas.TextOut(marks.aphelion.x + kTextGap, aboveAxis, "Aphel");
    // Beside the cross rather than under it, clear of the Sun's name on all but near-circles.
    canvas.TextOut(f.x + kTextGap, orbit.cy + kTextGap, "Brennpunkt");
    CentredLines(canvas, Half(marks.centre.x + marks.aphelion.x), aboveAxis, { "a" });
    canvas.TextOut(marks.centre.x + kTextGap,
        Half(marks.centre.y + marks.minorVertex.y) - Half(kLineHeight), "b");
    canvas.TextOut(
        kMargin, inputs.height - kMargin - kLineHeight, "e = " + DecimalComma(orbit.e1, 2));
}

void DrawVelocity(
    Canvas& canvas, const FrameInputs& inputs, const OrbitGeometry& orbit, TPoint planet) {
    const TPoint tip = VelocityTip(inputs.angle, orbit, planet);
    const double dx = tip.x - planet.x, dy = tip.y - planet.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0))
        return;
    canvas.SetPenColor(palette::Black);
    canvas.SetBrushColor(palette::Black);
    canvas.Line(planet, tip);
    const double ux = dx / length, uy = dy / length;
    const double baseX = tip.x - ux * kHeadLength, baseY = tip.y - uy * kHeadLength;
    const std::array<TPoint, 3> head { tip,
        Rounded(baseX - uy * kHeadHalfWidth, baseY + ux * kHeadHalfWidth),
        Rounded(baseX + uy * kHeadHalfWidth, baseY - ux * kHeadHalfWidth) };
    canvas.Polygon(head);
}

} // namespace

Landmarks LandmarksOf(const OrbitGeometry& o) {
    return { Rounded(o.cx - o.a1, o.cy), Rounded(o.cx + o.a1, o.cy), Rounded(o.cx + o.c1, o.cy),
        { o.cx, o.cy }, Rounded(o.cx, o.cy - o.b1) };
}

AreaLabel LabelOf(
    const Sector& sector, TPoint sun, const OrbitGeometry& orbit, const SectorState& clock) {
    const std::int64_t spanned = std::min(sector.Now - sector.Start, clock.SectorDuration);
    return { SectorShare(sector, sun, orbit),
        clock.CounterFrequency > 0
            ? static_cast<double>(std::max<std::int64_t>(0, spanned)) / clock.CounterFrequency
            : 0 };
}

const Sector& MeasuredSector(const Sector& recorded, const Sector& kept, const SectorState& clock) {
    return kept.Count > 0 && !SectorComplete(recorded, clock.SectorDuration) ? kept : recorded;
}

TPoint VelocityTip(std::int32_t angle, const OrbitGeometry& orbit, TPoint planet) {
    if (!(orbit.a1 > 0))
        return planet;
    const PlanetVelocity v = MainPlanetVelocity(angle, orbit);
    const double scale = kArrowPixels / orbit.a1;
    return Rounded(planet.x + v.dx * scale, planet.y + v.dy * scale);
}

std::vector<std::string> CornerLines(const FrameInputs& inputs) {
    std::vector<std::string> lines;
    if (const RealOrbit* body = inputs.tools.realOrbit) {
        lines.push_back(std::string(body->name) + ": e = " + DecimalUpTo(body->e, 4) + " (im Bild "
            + std::to_string(inputs.p1) + " %)");
        lines.push_back("a = " + DecimalUpTo(body->axisAu, 3)
            + " AE, T = " + DecimalUpTo(body->periodYears, 3) + " Jahre");
    }
    if (inputs.tools.on.table && inputs.view == View::ThirdLaw) {
        const ThirdLawFigures law = ThirdLaw();
        const Revolutions counted = inputs.tools.revolutions;
        lines.push_back("Umläufe: außen " + std::to_string(counted.outer) + ", innen "
            + std::to_string(counted.inner));
        for (const auto& [name, figures] :
            { std::pair { "außen", law.outer }, std::pair { "innen", law.inner } }) {
            lines.push_back(std::string(name) + ": a = " + DecimalUpTo(figures.axis, 2) + ", T = "
                + DecimalUpTo(figures.period, 2) + " (" + DecimalComma(figures.seconds, 1) + " s)");
        }
        lines.push_back("T²/a³: außen " + DecimalComma(law.outer.Ratio(), 2) + ", innen "
            + DecimalComma(law.inner.Ratio(), 2));
    }
    return lines;
}

void DrawTools(Canvas& canvas, const FrameInputs& inputs, const OrbitGeometry& orbit,
    const SectorState& sectors, TPoint planet) {
    const ToolSet& on = inputs.tools.on;
    if (on.landmarks)
        DrawLandmarks(canvas, inputs, orbit);
    if (on.arrows)
        DrawVelocity(canvas, inputs, orbit, planet);
    const bool labelled = on.areas && inputs.view == View::SecondLaw;
    const std::vector<std::string> corner = CornerLines(inputs);
    if (!labelled && corner.empty())
        return;
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetFontColor(palette::Black);
    if (labelled) {
        const TPoint sun { Round(orbit.SunX()), orbit.cy };
        DrawAreaLabel(
            canvas, MeasuredSector(sectors.Sector1, sectors.Kept1, sectors), sun, orbit, sectors);
        DrawAreaLabel(
            canvas, MeasuredSector(sectors.Sector2, sectors.Kept2, sectors), sun, orbit, sectors);
    }
    std::int32_t top = kMargin;
    for (const std::string& line : corner) {
        canvas.TextOut(kMargin, top, line);
        top += kLineHeight;
    }
}
