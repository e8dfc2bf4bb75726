#pragma once

#include <cstdint>
#include <optional>

// The process's resident memory in bytes, where the system tells it (Linux); none elsewhere.
std::optional<std::int64_t> ResidentMemoryBytes();
