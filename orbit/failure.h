#pragma once

#include <stdexcept>
#include <string>

// The one failure a handler can meet. Its message is the German text the error box shows.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// UTF-8 texts of the failures: the floating-point ones, and a timer the system refuses.
inline constexpr const char* kInvalidOperation = "Ungültige Gleitkommaoperation";
inline constexpr const char* kDivisionByZero = "Gleitkommadivision durch Null";
inline constexpr const char* kNoTimer = "Nicht genügend Timer verfügbar";
