// Frame after frame drawn over the last one where the damage says it changed, as the drawing
// area draws them at a screen's pixels: each must be, pixel for pixel, the same frame drawn
// whole. The input is a sequence of steps, a byte for what changes and bytes for how: ticks,
// angles, views, eccentricities (some the orbit cannot take, whose frames fail and leave the
// last one), pauses in which a sector ends, new sizes, new pixel ratios, and parts of the image
// lost and drawn again; and the sectors' points always on the orbit drawn, one step apart.
#include "device_region.h"
#include "manual_counter.h"
#include "orbit/failure.h"
#include "orbit/orbit_fit.h"
#include "orbit/planet_position.h"
#include "raster/damage.h"
#include "raster/device_pixels.h"
#include "raster/frame_drawing.h"
#include "render/frame.h"
#include "render/sectors.h"
#include "whole_frame.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

constexpr Rgb kWhite { 255, 255, 255 };
constexpr qreal kRatios[] = { 1, 1.1, 1.25, 4.0 / 3, 1.5, 2, 3 };
// Small areas and short sequences, so that each input runs in milliseconds: the damage's
// faults are those of shapes meeting, which a small area has as well as a large one.
constexpr int kMaxSteps = 48;
constexpr int kMaxWidth = 240, kMaxHeight = 180;

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size)
        : data_(data)
        , size_(size) { }

    bool Empty() const { return size_ == 0; }
    int Next() {
        if (size_ == 0)
            return 0;
        --size_;
        return *data_++;
    }
    int Between(int low, int high) { return low + (Next() * 256 + Next()) % (high - low + 1); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// What the drawing area keeps: the frame on screen, at its size and ratio, and its pixels.
struct Screen {
    std::optional<DisplayList> frame;
    QSize size;
    qreal ratio = 1;
    QImage pixels;
    FrameCache cache; // kept from frame to frame
};

// What a tick draws over the last frame is in proportion to what changed: the damage's tiles
// along a line are some ten times its pixels, and a few tiles' worth may change none (a grown
// sector's strip of no area, a label over the same pixels). Bounding boxes of what changed, or
// a whole frame, would be far more. A few tiles' worth grows with the screen's pixels: the
// labels' boxes (a label moved by a pixel changes few of its box's), and in an area a few tiles
// high, the tiles of a planet, its label and a short line changing a dozen pixels (2,440 pixels
// drawn at 145 × 31). (A new eccentricity redraws the orbit's box: not a tick.)
void CheckDrawnAgainstChanged(
    const QRegion& drawn, const QImage& before, const QImage& after, qreal ratio) {
    constexpr std::int64_t kTimesChanged = 16, kTiles = 4096;
    std::int64_t area = 0, changed = 0;
    for (const QRect& r : drawn)
        area += std::int64_t { r.width() } * r.height();
    for (int y = 0; y < after.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < after.width(); ++x)
            changed += a[x] != b[x];
    }
    if (double(area) > double(kTimesChanged * changed) + kTiles * ratio * ratio)
        std::abort();
}

// A tick's frame is also held to what it changed.
void Show(Screen& screen, DisplayList next, QSize size, qreal ratio, bool tick) {
    QRegion device; // to draw
    if (!screen.frame || size != screen.size || ratio != screen.ratio) {
        screen.pixels = QImage(DeviceSize(size, ratio), QImage::Format_RGB32);
        screen.pixels.fill(Qt::magenta); // whatever the window system's buffer held
        device = screen.pixels.rect();
    } else {
        // Only the damage: where the window system's buffer keeps the last frame, that is all
        // that is drawn of the rectangles shown.
        device = Damage(*screen.frame, next, size, ratio);
    }
    const bool over = tick && screen.frame && size == screen.size && ratio == screen.ratio;
    if (screen.frame)
        screen.cache.Follow(*screen.frame, next, size, ratio, kWhite);
    const QImage before = screen.pixels;
    const QRegion drawn = device & screen.pixels.rect();
    DrawFrameRegion(next, screen.pixels, ratio, drawn, kWhite, &screen.cache);
    if (over)
        CheckDrawnAgainstChanged(drawn, before, screen.pixels, ratio);
    screen.frame = std::move(next);
    screen.size = size;
    screen.ratio = ratio;
}

// Every point of a sector is the planet's place at its angle on the orbit drawn: through
// resizes, and angles typed back and forth.
void CheckSectorsOnTheOrbit(const SectorState& sectors, const FrameInputs& inputs) {
    const OrbitGeometry orbit = FitOrbits(inputs.width, inputs.height, inputs.p1, inputs.p2);
    for (const Sector* sector : { &sectors.Sector1, &sectors.Sector2 })
        for (std::int32_t i = 0; i < sector->Count; ++i)
            if (!(sector->Points[i] == MainPlanetPosition(sector->Angles[i], orbit))
                || (i > 0 && sector->Angles[i] != sector->Angles[i - 1] + 1))
                std::abort();
}

void CheckWhole(const Screen& screen) {
    if (screen.frame && screen.pixels != DrawnWhole(*screen.frame, screen.size, screen.ratio))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    FrameInputs inputs { bytes.Between(1, kMaxWidth), bytes.Between(1, kMaxHeight), 60, 60, 60,
        View(bytes.Next() % 3) };
    qreal ratio = kRatios[bytes.Next() % std::size(kRatios)];
    SectorState sectors;
    ManualCounter counter;
    Screen screen;
    for (int step = 0; step < kMaxSteps && !bytes.Empty(); ++step) {
        const int change = bytes.Next() % 10;
        switch (change) {
        case 0:
            inputs.view = View(bytes.Next() % 3);
            break;
        case 1:
            inputs.p1 = bytes.Between(-120, 120);
            EmptySectors(sectors);
            break;
        case 2:
            inputs.p2 = bytes.Between(-120, 120);
            EmptySectors(sectors);
            break;
        case 3:
            inputs.angle = bytes.Between(0, 360);
            break;
        case 4:
            counter.now += bytes.Between(0, 1000);
            break;
        case 5:
            inputs.width = bytes.Between(1, kMaxWidth);
            inputs.height = bytes.Between(1, kMaxHeight);
            break;
        case 6:
            ratio = kRatios[bytes.Next() % std::size(kRatios)];
            break;
        case 7:
            if (screen.frame) { // the window system lost part of the image
                const QRect lost(bytes.Between(0, kMaxWidth), bytes.Between(0, kMaxHeight),
                    bytes.Between(1, kMaxWidth), bytes.Between(1, kMaxHeight));
                const QRegion device
                    = DeviceRegion(lost & QRect(QPoint(), screen.size), screen.ratio)
                    & screen.pixels.rect();
                for (const QRect& r : device)
                    for (int y = r.top(); y <= r.bottom(); ++y)
                        for (int x = r.left(); x <= r.right(); ++x)
                            screen.pixels.setPixel(x, y, 0xff00ff00);
                DrawFrameRegion(
                    *screen.frame, screen.pixels, screen.ratio, device, kWhite, &screen.cache);
            }
            break;
        default: // a tick
            inputs.angle = inputs.angle >= 360 ? 0 : inputs.angle + 1;
            counter.now += 10;
        }
        DisplayList next;
        try {
            DrawFrame(next, inputs, sectors, counter);
        } catch (const Failure&) {
            continue; // the frame on screen stays
        }
        Show(screen, std::move(next), QSize(inputs.width, inputs.height), ratio, change > 7);
        CheckWhole(screen);
        if (inputs.view == View::SecondLaw)
            CheckSectorsOnTheOrbit(sectors, inputs);
    }
    return 0;
}
