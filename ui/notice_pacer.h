#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

// The notices told to a screen reader, one in flight at a time: a notice is told at once where
// the last one told has been spoken, else it waits, taking the place of one still waiting, until
// then. A notice is counted as spoken after its words at a screen reader's default rate.
// Times are milliseconds of any one clock.
class NoticePacer {
public:
    // espeak-ng's default rate, which Orca's default leaves as it is.
    static constexpr std::int64_t kWordsPerMinute = 175;

    // How long the words take to say, and one word more for what the screen reader puts
    // before a notification.
    static std::int64_t SpeakingMs(const std::string& text);

    // A notice to tell at `now`: returned where it is to be told now, else kept waiting.
    std::optional<std::string> Offer(std::string text, std::int64_t now);
    // The waiting notice, once the last one told has been spoken. It counts as told.
    std::optional<std::string> Due(std::int64_t now);
    // Something was told at `now` outside the pacer (that the animation runs, the stopped
    // frame): it is in flight as a notice is.
    void Told(const std::string& text, std::int64_t now);
    // Whether nothing is in flight at `now`, nor waiting.
    bool Idle(std::int64_t now) const { return !waiting_ && now >= spokenAt_; }
    // Milliseconds from `now` until a waiting notice is due; none where none waits.
    std::optional<std::int64_t> WaitFrom(std::int64_t now) const;
    // Forgets the notice waiting: its moment has gone (the animation stopped).
    void Drop() { waiting_.reset(); }

private:
    std::optional<std::string> waiting_;
    // When the last notice told has been spoken.
    std::int64_t spokenAt_ = std::numeric_limits<std::int64_t>::min();
};
