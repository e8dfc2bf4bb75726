#include "platform/paint_box.h"

#include "raster/damage.h"
#include "raster/device_pixels.h"
#include "raster/frame_drawing.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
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

qreal TPaintBox::BufferRatio() const {
    if (const QWindow* handle = window()->windowHandle())
        return handle->devicePixelRatio();
    return devicePixelRatioF();
}

void TPaintBox::Present(Frame frame) {
    unpainted_ += Replace(std::move(frame));
    unpainted_ &= rect();
    if (unpainted_.isEmpty())
        return;
    presenting_ = true;
    repaint(unpainted_);
    presenting_ = false;
}

QRegion TPaintBox::Replace(Frame frame) {
    const qreal ratio = BufferRatio();
    const bool alike = shown_ && frame.size == shown_->size && !pixels_.isNull()
        && pixels_.devicePixelRatio() == ratio;
    const QRegion damage
        = alike ? Damage(shown_->calls, frame.calls, frame.size, ratio) : QRegion();
    // All of the new frame, and whatever of the last one it leaves, where it is not alike.
    const QRegion changed = alike ? LogicalCover(damage, ratio, frame.size)
                                  : QRegion(rect()) + QRect(QPoint(), frame.size);
    shown_ = std::move(frame);
    if (!alike)
        pixels_ = QImage();
    DrawPixels(damage);
    return changed;
}

QRegion TPaintBox::Redraw() {
    if (!shown_ || (!pixels_.isNull() && pixels_.devicePixelRatio() == BufferRatio()))
        return {};
    pixels_ = QImage();
    DrawPixels({});
    return rect();
}

bool TPaintBox::DrawPixels(const QRegion& region) {
    const qreal ratio = BufferRatio();
    // Nothing may be thrown into Qt's painting, nor out of a handler.
    try {
        if (pixels_.isNull()) {
            pixels_ = QImage(DeviceSize(shown_->size, ratio), QImage::Format_RGB32);
            if (pixels_.isNull())
                throw std::bad_alloc();
            pixels_.setDevicePixelRatio(ratio);
            DrawFrameRegion(shown_->calls, pixels_, ratio, pixels_.rect(), background_);
            return true;
        }
        DrawFrameRegion(shown_->calls, pixels_, ratio, region, background_);
        return true;
    } catch (const std::exception& failure) {
        pixels_ = QImage();
        emit DrawingFailed(QString::fromLocal8Bit(failure.what()));
    }
    return false;
}

QImage TPaintBox::Picture() {
    if (!shown_)
        return {};
    Redraw();
    if (pixels_.isNull())
        throw std::bad_alloc();
    // What the area shows of a frame larger than itself is the frame cut at its edge.
    QImage picture = pixels_.copy(
        QRect(QPoint(), DeviceSize(shown_->size.boundedTo(size()), pixels_.devicePixelRatio())));
    if (picture.isNull())
        throw std::bad_alloc();
    picture.setDevicePixelRatio(pixels_.devicePixelRatio());
    return picture;
}

void TPaintBox::paintEvent(QPaintEvent* event) {
    const QRegion asked = event->region();
    // A paint the window system asks for (rather than one of ours, or one showing what a
    // system paint's frame changed beyond it) asks for a new frame first.
    if (!presenting_ && !(asked - unpainted_).isEmpty() && source_) {
        if (std::optional<Frame> next = source_())
            unpainted_ += Replace(std::move(*next));
    }
    // Moved to a screen of another ratio while the frames fail, the last one is drawn for it.
    unpainted_ += Redraw();
    unpainted_ = (unpainted_ - asked) & rect();
    if (!unpainted_.isEmpty())
        update(unpainted_);

    QPainter painter(this);
    // Where no frame covers the area (none given yet, or the last one failed after a resize,
    // or could not be drawn) it shows the window's background.
    const QRegion covered = pixels_.isNull() ? QRegion() : asked & QRect(QPoint(), shown_->size);
    for (const QRect& r : asked - covered)
        painter.fillRect(r, palette().color(QPalette::Window));
    if (covered.isEmpty())
        return;
    // The pixels copied as they are, a copy for each rectangle: one of the region's bounding
    // rectangle, clipped to the region, has the raster engine share a large copy out among
    // threads, which costs more than it saves.
    const qreal ratio = pixels_.devicePixelRatio();
    const QImage pixels(pixels_.constBits(), pixels_.width(), pixels_.height(),
        pixels_.bytesPerLine(), pixels_.format());
    painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    for (const QRect& r : covered) {
        const QRect device
            = QRect(QPoint(int(std::floor(r.left() * ratio)), int(std::floor(r.top() * ratio))),
                  QPoint(int(std::ceil((r.left() + r.width()) * ratio)) - 1,
                      int(std::ceil((r.top() + r.height()) * ratio)) - 1))
            & pixels.rect();
        painter.drawImage(device.topLeft(), pixels, device);
    }
}
