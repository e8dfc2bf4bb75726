/*
 * Paces notices by the estimated time their words take: spokenAt_ is when the last one told ends,
 * and waiting_ holds at most one text until Due finds that time reached.
 */
#include "ui/notice_pacer.h"

#include <algorithm>
#include <sstream>
#include <utility>

std::int64_t NoticePacer::SpeakingMs(const std::string& text) {
    std::istringstream words(text);
    std::int64_t count = 1;
    for (std::string word; words >> word;)
        ++count;
    // Two words count as three: 3 * 60000 / 175 = 1028 ms.
    return count * 60000 / kWordsPerMinute;
}

std::optional<std::string> NoticePacer::Offer(std::string text, std::int64_t now) {
    if (!waiting_ && now >= spokenAt_) {
        Told(text, now);
        return text;
    }
    // Also reached while an overdue notice waits: the newer text replaces it and goes out with the
    // next Due.
    waiting_ = std::move(text);
    return std::nullopt;
}

std::optional<std::string> NoticePacer::Due(std::int64_t now) {
    if (!waiting_ || now < spokenAt_)
        return std::nullopt;
    Told(*waiting_, now);
    return std::exchange(waiting_, std::nullopt);
}

void NoticePacer::Told(const std::string& text, std::int64_t now) {
    spokenAt_ = now + SpeakingMs(text);
}

std::optional<std::int64_t> NoticePacer::WaitFrom(std::int64_t now) const {
    if (!waiting_)
        return std::nullopt;
    return std::max<std::int64_t>(0, spokenAt_ - now);
}
