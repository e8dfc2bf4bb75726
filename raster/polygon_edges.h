#pragma once

#include "orbit/point.h"

#include <cstddef>
#include <span>

// Calls edge(a, b) for each edge of the closed polygon, the last from the last vertex back to
// the first.
template <class Edge> void ForEachEdge(std::span<const TPoint> polygon, Edge&& edge) {
    for (std::size_t i = 0; i < polygon.size(); ++i)
        edge(polygon[i], polygon[i + 1 < polygon.size() ? i + 1 : 0]);
}
