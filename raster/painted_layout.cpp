/*
 * Has a shape drawn once on a blank one-channel image, then reads back which pixels were touched.
 * Runs of nonzero bytes within the bounds become spans, and the colour is only attached to the
 * result.
 */
#include "raster/painted_layout.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

RowRanges LayOutPainted(QSize image, qreal ratio, const CallBounds& bounds, QRgb colour,
    const std::function<void(QPainter&)>& draw) {
    // One byte a pixel, zeroed by the system page by page as the painter reaches it: the image
    // of a large screen costs what the shape covers.
    const qsizetype bytesPerLine = (image.width() + 3) & ~3;
    auto* bytes = static_cast<uchar*>(std::calloc(std::size_t(bytesPerLine) * image.height(), 1));
    if (bytes == nullptr)
        return RowRanges::Empty(colour, false);
    // The image takes over the buffer and frees it when it goes, so no return below needs to.
    QImage drawn(bytes, image.width(), image.height(), bytesPerLine, QImage::Format_Alpha8,
        std::free, bytes);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::NoBrush);
        painter.setWorldTransform(QTransform::fromScale(ratio, ratio));
        draw(painter);
    }
    const auto clamp = [](std::int64_t v, int high) {
        return static_cast<int>(std::clamp<std::int64_t>(v, 0, high));
    };
    const int left = clamp(bounds.left, image.width()), right = clamp(bounds.right, image.width());
    const int top = clamp(bounds.top, image.height()),
              bottom = clamp(bounds.bottom, image.height());
    std::vector<Span> spans;
    for (int y = top; y < bottom; ++y) {
        const uchar* row = drawn.constScanLine(y);
        for (int x = left; x < right;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            // Bytes 0, 0, 255, 255, 0 from column 0 give the span [2, 4). Rows are scanned
            // downwards, so the spans reach Bucket already sorted.
            const int from = x;
            while (x < right && row[x] != 0)
                ++x;
            spans.push_back({ y, from, x });
        }
    }
    return Bucket(std::move(spans), colour);
}
