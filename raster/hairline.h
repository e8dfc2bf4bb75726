#pragma once

#include "raster/pixel_window.h"

#include <QPointF>
#include <cstdint>
#include <optional>

// A line one pixel wide from `from` to `to`, points of the image in pixels (the centre of pixel
// (x, y) is (x + 0.5, y + 0.5)), without its end: one pixel for each column it passes through
// the centre of, or for each row where it is steeper than 45°, from the start's up to the end's,
// which is left out. Each is the pixel the line is in where it crosses that centre line; a line
// crossing exactly between two pixels takes the lower or the right one. Its steps are found
// once, and drawn in each window it is asked for.
class Hairline {
public:
    Hairline(QPointF from, QPointF to);
    void Draw(QRgb colour, PixelWindow& window) const;

private:
    // The line in whole numbers S times its coordinates (S a power of two): from step k = A/S
    // + ½ on, v = B/S + (k − A/S)·DV/DU, so the pixel at step k is the whole part of
    // (B·DU + (k·S − A)·DV) / (S·DU), with DU > 0.
    struct Whole {
        std::int64_t s, a, b, du, dv;
    };

    std::optional<Whole> InWholeNumbers() const;
    std::int64_t At(std::int64_t k) const;
    void Walk(PixelRange steps, PixelRange across, QRgb colour, PixelWindow& window) const;
    PixelRange Reaching(std::int64_t from, std::int64_t to, double low, double high) const;

    // Along its longer axis u, with the other one v, in steps of one pixel along u.
    bool steep_; // u is y
    double u0_, v0_, du_, dv_;
    PixelRange steps_ { 0, 0 }; // [first, last + 1) along u
    std::optional<Whole> whole_;
};
