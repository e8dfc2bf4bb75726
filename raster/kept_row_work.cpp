/*
 * Looks shapes up by key in small vectors ordered from the least to the most recently drawn, and
 * lays a shape out only on a miss. The public lookups share one search and differ in the vector
 * they use and in whether a first request is laid out.
 */
#include "raster/kept_row_work.h"

#include <algorithm>

KeptRowWork::Rows KeptRowWork::Find(std::vector<Entry>& entries, std::size_t capacity,
    const Key& key, const std::function<RowRanges()>& layOut) {
    const auto found = std::find_if(
        entries.begin(), entries.end(), [&](const Entry& e) { return e.key == key; });
    if (found != entries.end()) {
        // With A, B, C kept, finding A leaves B, C, A, so the front is the next to go.
        std::rotate(found, found + 1, entries.end());
        return entries.back().rows;
    }
    if (entries.size() == capacity)
        entries.erase(entries.begin());
    entries.push_back({ key, std::make_shared<const RowRanges>(layOut()) });
    return entries.back().rows;
}

KeptRowWork::Rows KeptRowWork::Find(const Key& key, const std::function<RowRanges()>& layOut) {
    return Find(entries_, kKept, key, layOut);
}

KeptRowWork::Rows KeptRowWork::FindMoved(const Key& key, const std::function<RowRanges()>& layOut) {
    return Find(moved_, kMoved, key, layOut);
}

KeptRowWork::Rows KeptRowWork::FindDrawnAgain(
    const Key& key, const std::function<RowRanges()>& layOut) {
    const bool kept = std::any_of(
        entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    const auto once = std::find(drawnOnce_.begin(), drawnOnce_.end(), key);
    if (!kept && once == drawnOnce_.end()) {
        if (drawnOnce_.size() == kKept)
            drawnOnce_.erase(drawnOnce_.begin());
        drawnOnce_.push_back(key);
        return nullptr;
    }
    // Once laid out, a shape leaves this list; if it is later pushed out of entries_, it must
    // again be asked for twice.
    if (once != drawnOnce_.end())
        drawnOnce_.erase(once);
    return Find(key, layOut);
}
