#include "ui/notice_pacer.h"

#include <utility>

std::optional<std::string> NoticePacer::Due(std::int64_t now) {
    if (!waiting_ || (toldAt_ && now - *toldAt_ < spacing_))
        return std::nullopt;
    toldAt_ = now;
    return std::exchange(waiting_, std::nullopt);
}
