#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The moments of a running animation told to a screen reader, spaced for the ear: at most one
// every `spacing` milliseconds, and of those offered meanwhile only the latest, which holds
// all the earlier ones said (a count, or the shares just recorded). Times are milliseconds of
// any one clock.
class NoticePacer {
public:
    explicit NoticePacer(std::int64_t spacing)
        : spacing_(spacing) { }

    // A notice to tell; it takes the place of one still waiting.
    void Offer(std::string text) { waiting_ = std::move(text); }
    // The notice to tell now: the one waiting, once the spacing since the last one told has
    // passed. It counts as told.
    std::optional<std::string> Due(std::int64_t now);
    // Something was told at `now` outside the pacer (that the animation runs): the spacing
    // counts from it.
    void Told(std::int64_t now) { toldAt_ = now; }
    // Forgets the notice waiting: its moment has gone (the animation stopped).
    void Drop() { waiting_.reset(); }

private:
    std::int64_t spacing_;
    std::optional<std::string> waiting_;
    std::optional<std::int64_t> toldAt_;
};
