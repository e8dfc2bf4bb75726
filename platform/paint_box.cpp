#include "platform/paint_box.h"

#include "raster/damage.h"
#include "raster/device_pixels.h"
#include "raster/frame_drawing.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <exception>
#include <new>
#include <utility>

TPaintBox::TPaintBox(Rgb background, QWidget* parent)
    : QWidget(parent)
    , background_(background) {
    // Every paint covers its whole region, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::Present(Frame frame) {
    unshown_ += Keep(std::move(frame));
    unshown_ &= rect();
    if (unshown_.isEmpty())
        return;
    presenting_ = true;
    repaint(unshown_);
    presenting_ = false;
}

QRegion TPaintBox::Keep(Frame frame) {
    const qreal ratio = devicePixelRatioF();
    QRegion changed;
    if (shown_ && frame.size == shown_->size && ratio == shownRatio_)
        changed = LogicalCover(
            Damage(shown_->calls, frame.calls, frame.size, ratio), ratio, frame.size);
    else // all of the new frame, and whatever of the last one it leaves
        changed = QRegion(rect()) + QRect(QPoint(), frame.size);
    if (!shown_ || frame.size != shown_->size || ratio != shownRatio_)
        image_ = QImage();
    else
        imageHolds_ -= DeviceRegion(changed, image_.isNull() ? 1 : image_.devicePixelRatio());
    shown_ = std::move(frame);
    shownRatio_ = ratio;
    return changed;
}

QImage TPaintBox::Picture() {
    if (!shown_)
        return {};
    QImage picture(DeviceSize(shown_->size, shownRatio_), QImage::Format_RGB32);
    if (picture.isNull())
        throw std::bad_alloc();
    DrawFrameRegion(
        shown_->calls, picture, shownRatio_, QRegion(picture.rect()), background_, &keptRowWork_);
    // What the area shows of a frame larger than itself is the frame cut at its edge.
    if (!rect().contains(QRect(QPoint(), shown_->size)))
        picture = picture.copy(
            QRect(QPoint(), DeviceSize(shown_->size.boundedTo(size()), shownRatio_)));
    picture.setDevicePixelRatio(shownRatio_);
    return picture;
}

void TPaintBox::paintEvent(QPaintEvent* event) {
    const QRegion asked = event->region();
    // A paint the window system asks for (rather than one of ours, or one showing what a
    // system paint's frame changed beyond it) asks for a new frame first.
    if (!presenting_ && !(asked - unshown_).isEmpty() && source_) {
        if (std::optional<Frame> next = source_())
            unshown_ += Keep(std::move(*next));
    }
    unshown_ = (unshown_ - asked) & rect();
    if (!unshown_.isEmpty())
        update(unshown_);

    // Where no frame covers the area (none given yet, or the last one failed after a resize)
    // it shows the window's background.
    const QRegion uncovered = asked - Draw(asked);
    if (!uncovered.isEmpty()) {
        QPainter painter(this);
        for (const QRect& r : uncovered)
            painter.fillRect(r, palette().color(QPalette::Window));
    }
}

QRegion TPaintBox::Draw(const QRegion& region) {
    if (!shown_)
        return {};
    const QRegion covered = region & QRect(QPoint(), shown_->size) & rect();
    if (covered.isEmpty())
        return {};
    // Nothing may be thrown into Qt's painting.
    try {
        if (DrawIntoBuffer(covered)) {
            // What a grab left is given back; it would only grow stale.
            image_ = QImage();
            return covered;
        }
        if (DrawThroughImage(covered))
            return covered;
    } catch (const std::exception& failure) {
        image_ = QImage();
        emit DrawingFailed(QString::fromLocal8Bit(failure.what()));
    }
    return {};
}

// Where the window's buffer is a plain 32-bit image, the frame is drawn straight into it, at the
// buffer's own pixels: the buffer keeps what was painted beyond each paint's region, which is
// the frame shown. Every pixel of a frame is opaque, so the RGB32 frame is also premultiplied
// ARGB32. The pointer is taken without asking for write access: a buffer shared at that moment
// would detach, and it must stay the window system's memory.
//
// The frame's pixels are those of the frame drawn whole only where the frame lies whole within
// the area, on whole pixels of the buffer: a larger frame's lines would be cut at the buffer's
// edge, and a frame between the buffer's pixels would be another frame.
bool TPaintBox::DrawIntoBuffer(const QRegion& region) {
    QPoint offset;
    const QPaintDevice* device = redirected(&offset);
    if (device == nullptr || device->devType() != QInternal::Image)
        return false;
    const auto* buffer = static_cast<const QImage*>(device);
    const QImage::Format format = buffer->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (!rect().contains(QRect(QPoint(), shown_->size)))
        return false;
    const qreal ratio = buffer->devicePixelRatio();
    const QPointF origin = QPointF(-offset) * ratio;
    if (origin.x() != std::round(origin.x()) || origin.y() != std::round(origin.y()))
        return false;
    const QRect area(origin.toPoint(), DeviceSize(shown_->size, ratio));
    if (!buffer->rect().contains(area))
        return false;
    auto* first = const_cast<uchar*>(buffer->constScanLine(area.top())) + area.left() * 4;
    QImage view(first, area.width(), area.height(), buffer->bytesPerLine(), QImage::Format_RGB32);
    DrawFrameRegion(shown_->calls, view, ratio, DeviceRegion(region, ratio) & view.rect(),
        background_, &keptRowWork_);
    return true;
}

bool TPaintBox::DrawThroughImage(const QRegion& region) {
    QPoint offset;
    const QPaintDevice* device = redirected(&offset);
    const qreal ratio = device != nullptr ? device->devicePixelRatio() : devicePixelRatioF();
    const QSize deviceSize = DeviceSize(shown_->size, ratio);
    if (image_.size() != deviceSize || image_.devicePixelRatio() != ratio) {
        imageHolds_ = QRegion();
        image_ = QImage(deviceSize, QImage::Format_RGB32);
        if (image_.isNull())
            return false; // no memory for an image this large
        image_.setDevicePixelRatio(ratio);
    }
    const QRegion wanted = DeviceRegion(region, ratio) & image_.rect();
    const QRegion missing = wanted - imageHolds_;
    if (!missing.isEmpty()) {
        // Drawn as an image of the frame's pixels.
        QImage pixels(
            image_.bits(), image_.width(), image_.height(), image_.bytesPerLine(), image_.format());
        DrawFrameRegion(shown_->calls, pixels, ratio, missing, background_, &keptRowWork_);
        imageHolds_ += missing;
    }

    // A copy for each rectangle: one of the region's bounding rectangle, clipped to the region,
    // has the raster engine share a large copy out among threads, which costs more than it
    // saves.
    QPainter painter(this);
    const QImage pixels(image_.constBits(), image_.width(), image_.height(), image_.bytesPerLine(),
        image_.format());
    if (ratio != 1) // at the device's own pixels, pixel for pixel
        painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    for (const QRect& r : wanted)
        painter.drawImage(r.topLeft(), pixels, r);
    return true;
}
