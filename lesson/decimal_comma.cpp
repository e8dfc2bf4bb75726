#include "lesson/decimal_comma.h"

#include <cmath>

std::string DecimalComma(double value, int places) {
    long scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    const long scaled = std::lround(std::abs(value) * static_cast<double>(scale));
    std::string text = value < 0 && scaled != 0 ? "-" : "";
    text += std::to_string(scaled / scale);
    if (places <= 0)
        return text;
    std::string fraction = std::to_string(scaled % scale);
    return text + "," + std::string(static_cast<std::size_t>(places) - fraction.size(), '0')
        + fraction;
}

std::string PercentOf(double share) {
    return DecimalComma(share * 100, 1) + " %";
}

std::string DecimalUpTo(double value, int places) {
    std::string text = DecimalComma(value, places);
    if (text.find(',') == std::string::npos)
        return text;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == ',')
        text.pop_back();
    return text;
}
