#include "orbit/rounding.h"

#include "orbit/failure.h"

#include <cmath>

std::int32_t Round(long double value) {
    if (std::isnan(value))
        throw Failure(kInvalidOperation);
    if (value >= kPixelLimit)
        return kPixelLimit;
    if (value <= -kPixelLimit)
        return -kPixelLimit;
    // nearbyint honours the current rounding mode, which is round-half-to-even unless changed.
    return static_cast<std::int32_t>(std::nearbyintl(value));
}
