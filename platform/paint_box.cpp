#include "platform/paint_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// The area in the screen's own pixels.
QSize DeviceSize(QSize size, qreal ratio) {
    return QSize(static_cast<int>(std::ceil(size.width() * ratio)),
        static_cast<int>(std::ceil(size.height() * ratio)));
}

// The device pixels a rectangle of logical pixels touches.
QRect DeviceRect(const QRect& r, qreal ratio) {
    const auto down = [ratio](int v) { return static_cast<int>(std::floor(v * ratio)); };
    const auto up = [ratio](int v) { return static_cast<int>(std::ceil(v * ratio)); };
    return QRect(QPoint(down(r.left()), down(r.top())),
        QPoint(up(r.right() + 1) - 1, up(r.bottom() + 1) - 1));
}

} // namespace

TPaintBox::TPaintBox(QWidget* parent)
    : QWidget(parent) {
    // Every paint covers its whole region, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool TPaintBox::Show(const Drawing& draw) {
    QRegion changed;
    const qreal ratio = devicePixelRatioF();
    const QSize deviceSize = DeviceSize(size(), ratio);
    if (frame_.size() == deviceSize && frame_.devicePixelRatio() == ratio
        && frame_.format() == QImage::Format_RGB32) {
        changed = draw(frame_, true);
    } else {
        QImage image(deviceSize, QImage::Format_RGB32);
        if (image.isNull())
            return false;
        image.setDevicePixelRatio(ratio);
        draw(image, false);
        // Only once the new frame is there is the last one given up, so that a frame failing
        // after a resize leaves the last one on screen.
        frame_ = std::move(image);
        changed = QRegion(rect());
    }
    changed &= rect();
    if (inSystemPaint_) {
        unshown_ += changed;
        return true;
    }
    showing_ = true;
    repaint(changed);
    showing_ = false;
    return true;
}

void TPaintBox::Present(const QImage& frame) {
    frame_ = frame;
    showing_ = true;
    repaint();
    showing_ = false;
}

void TPaintBox::paintEvent(QPaintEvent* event) {
    // A paint the window system asks for (rather than one of ours, or one showing what a
    // system paint's frame changed beyond it) asks for a new frame, drawn in this paint.
    if (!showing_ && !(event->region() - unshown_).isEmpty()) {
        inSystemPaint_ = true;
        emit NeedsPaint();
        inSystemPaint_ = false;
        const QRegion beyond = unshown_ - event->region();
        unshown_ = beyond;
        if (!beyond.isEmpty())
            update(beyond);
    } else {
        unshown_ -= event->region();
    }

    const QRect frameArea(QPoint(), frame_.deviceIndependentSize().toSize());
    const QRegion covered = event->region() & frameArea;
    if (!CopyIntoBuffer(covered)) {
        // A copy for each rectangle: one of the region's bounding rectangle, clipped to the
        // region, has the raster engine share a large copy out among threads, which costs more
        // than it saves.
        QPainter painter(this);
        const qreal ratio = frame_.devicePixelRatio();
        if (ratio == 1) {
            for (const QRect& r : covered)
                painter.drawImage(r.topLeft(), frame_, r);
        } else {
            // At the screen's own pixels, pixel for pixel: the frame's pixels seen as an image
            // of ratio 1, drawn in device coordinates.
            const QImage pixels(frame_.constBits(), frame_.width(), frame_.height(),
                frame_.bytesPerLine(), frame_.format());
            painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
            for (const QRect& r : covered) {
                const QRect device = DeviceRect(r, ratio) & pixels.rect();
                painter.drawImage(device.topLeft(), pixels, device);
            }
        }
    }
    // Where no frame covers the area (none drawn yet, or the last one failed after a resize)
    // it shows the window's background.
    const QRegion uncovered = event->region() - covered;
    if (!uncovered.isEmpty()) {
        QPainter painter(this);
        for (const QRect& r : uncovered)
            painter.fillRect(r, palette().color(QPalette::Window));
    }
}

// The painter clipped to a paint's region blends each pixel on its own, a few instructions a
// pixel; where the window's buffer is a plain 32-bit image at one pixel per pixel, the rows
// are copied as they are. Every pixel of a frame is opaque, so an RGB32 frame is also
// premultiplied ARGB32. The pointer is taken without asking for write access: a buffer shared
// at that moment would detach, and it must stay the window system's memory.
bool TPaintBox::CopyIntoBuffer(const QRegion& region) {
    QPoint offset;
    const QPaintDevice* device = redirected(&offset);
    if (device == nullptr || device->devType() != QInternal::Image)
        return false;
    const auto* buffer = static_cast<const QImage*>(device);
    const QImage::Format format = buffer->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        || buffer->devicePixelRatio() != 1 || frame_.format() != QImage::Format_RGB32
        || !buffer->rect().contains(region.boundingRect().translated(-offset)))
        return false;
    for (const QRect& r : region) {
        const QPoint at = r.topLeft() - offset;
        for (int y = 0; y < r.height(); ++y) {
            auto* to = const_cast<uchar*>(buffer->constScanLine(at.y() + y)) + at.x() * 4;
            std::memcpy(to, frame_.constScanLine(r.top() + y) + r.left() * 4,
                static_cast<std::size_t>(r.width()) * 4);
        }
    }
    return true;
}
