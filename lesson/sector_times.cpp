#include "lesson/sector_times.h"

#include "orbit/rounding.h"

std::int64_t SecondSectorStartAngle(double e1) {
    return Round((1 + static_cast<long double>(e1)) * 20 + 180);
}
