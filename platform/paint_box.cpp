#include "platform/paint_box.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

namespace {

// The area's part of the window's buffer as an RGB32 image over the buffer's own memory. The
// pointer is taken without asking for write access: a QImage shared at that moment would
// detach, and the buffer must stay the window system's memory.
QImage AreaOf(const QImage& buffer, QRect area) {
    auto* first = const_cast<uchar*>(buffer.constScanLine(area.y())) + area.x() * 4;
    return QImage(first, area.width(), area.height(), buffer.bytesPerLine(), QImage::Format_RGB32);
}

} // namespace

TPaintBox::TPaintBox(QWidget* parent)
    : QWidget(parent) {
    // Every paint covers the whole area, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool TPaintBox::Show(const Drawing& draw) {
    if (systemPaint_ != nullptr)
        return DrawInPaint(draw, *systemPaint_);
    drawing_ = &draw;
    drawnInPaint_ = false;
    repaint();
    drawing_ = nullptr;
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
    // Where no paint happened now (the window is hidden, minimised or not yet mapped), the
    // frame is drawn all the same, for a caller whose drawing does more than draw.
    return drawnInPaint_ || DrawIntoOwnImage(draw);
}

void TPaintBox::Present(const QImage& frame) {
    spare_ = std::exchange(own_, frame);
    inBuffer_ = false;
    presenting_ = true;
    repaint();
    presenting_ = false;
}

QImage TPaintBox::Frame() const {
    QBackingStore* store = backingStore();
    if (!inBuffer_ || store == nullptr)
        return own_;
    const auto* buffer = static_cast<const QImage*>(store->paintDevice());
    // A window made smaller around the area may have cut the frame off.
    if (!buffer->rect().contains(bufferArea_))
        return {};
    return AreaOf(*buffer, bufferArea_).copy();
}

std::optional<QRect> TPaintBox::BufferRect() const {
    QPoint offset;
    const QPaintDevice* device = redirected(&offset);
    QBackingStore* store = backingStore();
    if (store == nullptr || device == nullptr || device != store->paintDevice()
        || device->devType() != QInternal::Image)
        return std::nullopt;
    const auto* buffer = static_cast<const QImage*>(device);
    const QRect area(-offset, size());
    // Every pixel of a frame is opaque, so a frame drawn as RGB32 is also premultiplied ARGB32.
    const QImage::Format format = buffer->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        || buffer->devicePixelRatio() != 1 || !buffer->rect().contains(area))
        return std::nullopt;
    return area;
}

QImage* TPaintBox::BufferArea(const QPaintEvent& event) {
    // Elsewhere in the buffer the window system may still be reading the last frame.
    if (!(QRegion(rect()) - event.region()).isEmpty())
        return nullptr;
    const std::optional<QRect> area = BufferRect();
    if (!area)
        return nullptr;
    bufferArea_ = *area;
    QImage view = AreaOf(*static_cast<const QImage*>(backingStore()->paintDevice()), *area);
    // The same view from frame to frame keeps its painting engine, which is costly to make.
    if (view.constBits() != bufferView_.constBits() || view.size() != bufferView_.size()
        || view.bytesPerLine() != bufferView_.bytesPerLine())
        bufferView_ = std::move(view);
    return &bufferView_;
}

bool TPaintBox::DrawInPaint(const Drawing& draw, const QPaintEvent& event) {
    if (QImage* area = BufferArea(event)) {
        draw(*area);
        inBuffer_ = true;
        // Images of the box's own are of no more use while frames go to the buffer.
        own_ = QImage();
        spare_ = QImage();
        return true;
    }
    return DrawIntoOwnImage(draw);
}

bool TPaintBox::DrawIntoOwnImage(const Drawing& draw) {
    QImage image = TakeSpareImage();
    if (image.isNull())
        return false;
    draw(image);
    spare_ = std::exchange(own_, std::move(image));
    inBuffer_ = false;
    return true;
}

// The frame before the current one where it fits, so that frames reuse their memory rather
// than fault in fresh pages every 10 ms.
QImage TPaintBox::TakeSpareImage() {
    QImage image = std::exchange(spare_, QImage());
    if (image.size() != size() || image.format() != QImage::Format_RGB32)
        image = QImage(size(), QImage::Format_RGB32);
    return image;
}

void TPaintBox::resizeEvent(QResizeEvent* event) {
    // The window's buffer is made anew at the new size before the next paint; should the next
    // frame fail, the area still shows this one where it reaches.
    if (inBuffer_) {
        own_ = Frame();
        inBuffer_ = false;
    }
    QWidget::resizeEvent(event);
}

void TPaintBox::paintEvent(QPaintEvent* event) {
    if (drawing_ != nullptr) {
        try {
            drawnInPaint_ = DrawInPaint(*drawing_, *event);
        } catch (...) {
            // Thrown on by Show() once Qt's painting has ended; the area shows what it showed.
            failure_ = std::current_exception();
        }
    } else if (!presenting_) {
        systemPaint_ = event;
        emit NeedsPaint();
        systemPaint_ = nullptr;
    }
    // A frame drawn into the buffer shows itself, and where no new frame was drawn the buffer
    // still holds the last one.
    if (inBuffer_ && BufferRect() == bufferArea_)
        return;

    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, own_);
    // Where no frame covers the area (none drawn yet, or the last one failed after a resize)
    // it shows the window's white.
    const QRegion uncovered = QRegion(rect()) - QRegion(own_.rect());
    for (const QRect& r : uncovered)
        painter.fillRect(r, Qt::white);
}
