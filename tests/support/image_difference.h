#pragma once

#include <QImage>
#include <string>

// Where two images differ, in words, for a failure message: the count of differing pixels and
// their bounding box, or their sizes where those differ. Empty where they are the same.
inline std::string ImageDifference(const QImage& got, const QImage& wanted) {
    if (got.size() != wanted.size())
        return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height())
            + " against " + std::to_string(wanted.width()) + "x" + std::to_string(wanted.height());
    int count = 0;
    QRect box;
    QPoint first;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if ((got.pixel(x, y) & 0xffffff) != (wanted.pixel(x, y) & 0xffffff)) {
                if (count++ == 0)
                    first = QPoint(x, y);
                box |= QRect(x, y, 1, 1);
            }
    if (count == 0)
        return {};
    char words[200];
    std::snprintf(words, sizeof words,
        "%d pixels differ within (%d, %d)-(%d, %d), the first at (%d, %d): %08x against %08x",
        count, box.left(), box.top(), box.right(), box.bottom(), first.x(), first.y(),
        got.pixel(first), wanted.pixel(first));
    return words;
}
