// The orbit model and the whole frame for any drawing-area size from 0 to 8192 and any 32-bit
// control values, in every view, with the sectors recording: each frame must either draw with
// every coordinate on the pixel grid the program uses, or raise one of the named failures.
#include "manual_counter.h"
#include "orbit/failure.h"
#include "orbit/rounding.h"
#include "render/frame.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>

namespace {

constexpr std::int32_t kMaxArea = 8192;
// The frame offsets rounded pixels by at most this much (the Sun's and the planets' radii).
constexpr std::int64_t kCoordinateLimit = std::int64_t { kPixelLimit } + 11;

void Check(std::int64_t coordinate) {
    if (coordinate < -kCoordinateLimit || coordinate > kCoordinateLimit)
        std::abort();
}

void Check(TPoint p) {
    Check(p.x);
    Check(p.y);
}

// A canvas that checks every coordinate it is handed and draws nothing.
class CheckingCanvas final : public Canvas {
public:
    void SetPenColor(Rgb) override { }
    void SetBrushColor(Rgb) override { }
    void SetBrushStyle(BrushStyle) override { }
    void SetFontColor(Rgb) override { }
    void Line(TPoint a, TPoint b) override {
        Check(a);
        Check(b);
    }
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        Check(TPoint { x1, y1 });
        Check(TPoint { x2, y2 });
    }
    void Polygon(std::span<const TPoint> points) override {
        if (points.size() < 2 || points.size() > SectorCapacity + 1)
            std::abort();
        for (const TPoint p : points)
            Check(p);
    }
    void TextOut(std::int32_t x, std::int32_t y, std::string_view) override {
        Check(TPoint { x, y });
    }
    std::int32_t TextWidth(std::string_view text) override {
        return static_cast<std::int32_t>(text.size()) * 7;
    }
};

template <typename T> T Take(const std::uint8_t*& data, std::size_t& size) {
    T value {};
    const std::size_t n = size < sizeof(T) ? size : sizeof(T);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::int32_t width = Take<std::uint16_t>(data, size) % (kMaxArea + 1);
    const std::int32_t height = Take<std::uint16_t>(data, size) % (kMaxArea + 1);
    const std::int32_t p1 = Take<std::int32_t>(data, size);
    const std::int32_t p2 = Take<std::int32_t>(data, size);
    SectorState sectors;
    ManualCounter counter;
    CheckingCanvas canvas;
    // The rest of the input is a run of frames: an angle and a view each, a few ms apart.
    do {
        const std::int32_t angle = Take<std::int32_t>(data, size);
        const View view = static_cast<View>(Take<std::uint8_t>(data, size) % 3);
        try {
            DrawFrame(canvas, { width, height, p1, p2, angle, view }, sectors, counter);
        } catch (const Failure& failure) {
            const std::string_view message = failure.what();
            if (message != kInvalidOperation && message != kDivisionByZero)
                std::abort();
        }
        if (sectors.Sector1.Count > SectorCapacity || sectors.Sector2.Count > SectorCapacity)
            std::abort();
        counter.now += 7;
    } while (size > 0);
    return 0;
}
