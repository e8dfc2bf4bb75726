#pragma once

#include <cstdint>
#include <optional>

// The process's resident memory in bytes (its working set on Windows), where the system tells
// it; none elsewhere.
std::optional<std::int64_t> ResidentMemoryBytes();
