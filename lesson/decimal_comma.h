#pragma once

#include <string>

// A number with `places` decimals (0 to 4), as German writes it: "4,2", "0,63", "0,0934".
// UTF-8, so that the picture and what is told write a figure alike.
std::string DecimalComma(double value, int places);

// A share in per cent with one decimal: "13,3 %".
std::string PercentOf(double share);

// The same with at most `places` decimals, trailing zeros left out: "1", "0,5", "17,83".
std::string DecimalUpTo(double value, int places);
