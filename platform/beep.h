#pragma once

#include <functional>

// The system's beep; a widget takes it as a function so that tests can count the beeps.
using Beep = std::function<void()>;
void SystemBeep();
