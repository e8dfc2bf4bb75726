#include "platform/paint_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>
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

void TPaintBox::Show(QSize size, const QRegion& changed) {
    QRegion shown = changed;
    // A frame of another size, or at a scaled screen's own pixels (where a line reaches past
    // its logical pixels), is shown whole.
    if (size != frameSize_ || devicePixelRatioF() != 1)
        shown = QRect(QPoint(), size);
    frameSize_ = size;
    imageHolds_ -= shown;
    shown &= rect();
    if (inSystemPaint_) {
        unshown_ += shown;
        return;
    }
    showing_ = true;
    repaint(shown);
    showing_ = false;
}

void TPaintBox::paintEvent(QPaintEvent* event) {
    // A paint the window system asks for (rather than one of ours, or one showing what a
    // system paint's frame changed beyond it) asks for a new frame first.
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

    const QRegion frameArea = QRect(QPoint(), frameSize_) & rect();
    QRegion covered = event->region() & frameArea;
    if (draw_ && !covered.isEmpty()) {
        if (DrawIntoBuffer(covered)) {
            // What a grab left is given back; it would only grow stale.
            image_ = QImage();
            imageHolds_ = QRegion();
        } else if (!DrawThroughImage(covered)) {
            covered = QRegion();
        }
    }
    // Where no frame covers the area (none given yet, or the last one failed after a resize)
    // it shows the window's background.
    const QRegion uncovered = event->region() - covered;
    if (!uncovered.isEmpty()) {
        QPainter painter(this);
        for (const QRect& r : uncovered)
            painter.fillRect(r, palette().color(QPalette::Window));
    }
}

// Where the window's buffer is a plain 32-bit image at one pixel per pixel, the frame is drawn
// straight into it: the buffer keeps what was painted beyond each paint's region, which is the
// frame shown. Every pixel of a frame is opaque, so the RGB32 frame is also premultiplied
// ARGB32. The pointer is taken without asking for write access: a buffer shared at that
// moment would detach, and it must stay the window system's memory.
bool TPaintBox::DrawIntoBuffer(const QRegion& region) {
    QPoint offset;
    const QPaintDevice* device = redirected(&offset);
    if (device == nullptr || device->devType() != QInternal::Image)
        return false;
    const auto* buffer = static_cast<const QImage*>(device);
    const QImage::Format format = buffer->format();
    const QRect area = (QRect(QPoint(), frameSize_) & rect()).translated(-offset);
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        || buffer->devicePixelRatio() != 1 || devicePixelRatioF() != 1
        || !buffer->rect().contains(area))
        return false;
    auto* first = const_cast<uchar*>(buffer->constScanLine(area.top())) + area.left() * 4;
    QImage view(first, area.width(), area.height(), buffer->bytesPerLine(), QImage::Format_RGB32);
    draw_(view, region);
    return true;
}

bool TPaintBox::DrawThroughImage(const QRegion& region) {
    const qreal ratio = devicePixelRatioF();
    const QSize deviceSize = DeviceSize(frameSize_, ratio);
    if (image_.size() != deviceSize || image_.devicePixelRatio() != ratio) {
        imageHolds_ = QRegion();
        image_ = QImage(deviceSize, QImage::Format_RGB32);
        if (image_.isNull())
            return false; // no memory for an image this large
        image_.setDevicePixelRatio(ratio);
    }
    const QRegion missing = region - imageHolds_;
    if (!missing.isEmpty()) {
        draw_(image_, missing);
        imageHolds_ += missing;
    }

    // A copy for each rectangle: one of the region's bounding rectangle, clipped to the region,
    // has the raster engine share a large copy out among threads, which costs more than it
    // saves.
    QPainter painter(this);
    if (ratio == 1) {
        for (const QRect& r : region)
            painter.drawImage(r.topLeft(), image_, r);
    } else {
        // At the screen's own pixels, pixel for pixel: the frame's pixels seen as an image of
        // ratio 1, drawn in device coordinates.
        const QImage pixels(image_.constBits(), image_.width(), image_.height(),
            image_.bytesPerLine(), image_.format());
        painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        for (const QRect& r : region) {
            const QRect device = DeviceRect(r, ratio) & pixels.rect();
            painter.drawImage(device.topLeft(), pixels, device);
        }
    }
    return true;
}
