#include "raster/kept_row_work.h"

#include <algorithm>

KeptRowWork::Rows KeptRowWork::Find(const Key& key, const std::function<RowRanges()>& layOut) {
    const auto found = std::find_if(
        entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    if (found == entries_.end())
        return Keep(key, layOut);
    std::rotate(found, found + 1, entries_.end());
    return entries_.back().rows;
}

KeptRowWork::Rows KeptRowWork::FindDrawnAgain(
    const Key& key, const std::function<RowRanges()>& layOut) {
    const auto found = std::find_if(
        entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    if (found != entries_.end()) {
        std::rotate(found, found + 1, entries_.end());
        return entries_.back().rows;
    }
    const auto once = std::find(drawnOnce_.begin(), drawnOnce_.end(), key);
    if (once != drawnOnce_.end()) {
        drawnOnce_.erase(once);
        return Keep(key, layOut);
    }
    if (drawnOnce_.size() == kKept)
        drawnOnce_.erase(drawnOnce_.begin());
    drawnOnce_.push_back(key);
    return nullptr;
}

KeptRowWork::Rows KeptRowWork::Keep(const Key& key, const std::function<RowRanges()>& layOut) {
    if (entries_.size() == kKept)
        entries_.erase(entries_.begin());
    entries_.push_back({ key, std::make_shared<const RowRanges>(layOut()) });
    return entries_.back().rows;
}
