#include "platform/paint_box.h"

#include "platform/native_window.h"

#ifdef Q_OS_WASM
#include "platform/web_page.h"
#endif

#include "raster/damage.h"
#include "raster/device_pixels.h"
#include "raster/frame_drawing.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <cstddef>
#include <exception>
#include <new>
#include <utility>

namespace {

// X's and Windows' window buffer is one image, kept for the window, into which a paint writes
// only what it paints, as is the offscreen platform's, which the tests run on. Wayland's
// buffers are several, handed over in turn and cleared where a paint goes, and the page's is
// cleared there too: a paint there draws all of its region.
bool BufferKeepsPixels() {
    const QString system = QGuiApplication::platformName();
    return system == "xcb" || system == "windows" || system == "offscreen";
}

} // namespace

TPaintBox::TPaintBox(Rgb background, QWidget* parent)
    : QWidget(parent)
    , background_(background)
    , bufferKeepsPixels_(BufferKeepsPixels())
    , held_(new QTimer(this)) {
    // Every paint covers its whole region, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    held_->setSingleShot(true);
    connect(held_, &QTimer::timeout, this, [this] {
        if (contextMenuPolicy() == Qt::CustomContextMenu)
            emit customContextMenuRequested(heldAt_);
    });
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
    const QPointingDevice* device = event->pointingDevice();
    if (event->button() == Qt::LeftButton && device != nullptr
        && device->type() == QInputDevice::DeviceType::TouchScreen) {
        heldAt_ = event->position().toPoint();
        held_->start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    }
    QWidget::mousePressEvent(event);
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
    if (held_->isActive()
        && (event->position().toPoint() - heldAt_).manhattanLength()
            > QGuiApplication::styleHints()->startDragDistance())
        held_->stop();
    QWidget::mouseMoveEvent(event);
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
    held_->stop();
    QWidget::mouseReleaseEvent(event);
}

const QImage* TPaintBox::WindowBuffer() const {
    QBackingStore* store = backingStore();
    const QPaintDevice* buffer = store != nullptr ? store->paintDevice() : nullptr;
    if (buffer == nullptr || buffer->devType() != QInternal::Image)
        return nullptr;
    return static_cast<const QImage*>(buffer);
}

qreal TPaintBox::BufferRatio() const {
    if (const QImage* buffer = WindowBuffer())
        return buffer->devicePixelRatio();
    if (const QWindow* handle = window()->windowHandle())
        return handle->devicePixelRatio();
    return devicePixelRatioF();
}

void TPaintBox::Present(Frame frame) {
    Replace(std::move(frame));
    unpainted_ &= rect();
    changes_ &= rect();
    const QRegion paint = unpainted_ + changes_;
    if (paint.isEmpty())
        return;
    presenting_ = true;
    repaint(paint);
    presenting_ = false;
}

void TPaintBox::Replace(Frame frame) {
    const qreal ratio = BufferRatio();
    if (shown_ && frame.size == shown_->size && ratio == shownRatio_) {
        const QRegion pixels = Damage(shown_->calls, frame.calls, frame.size, ratio);
        // What a joined rectangle holds beyond the damage costs only its copy where the buffer
        // keeps the frame, and its drawing too where it does not.
        const std::int64_t joined = bufferKeepsPixels_
            ? std::int64_t(std::ceil(double(kCopiedPixels) * ratio * ratio))
            : kDrawnPixels;
        changes_ += LogicalCover(FewRectangles(pixels, joined), ratio, frame.size);
        changedPixels_ += pixels;
    } else { // all of the new frame, and whatever of the last one it leaves
        unpainted_ += QRegion(rect()) + QRect(QPoint(), frame.size);
    }
    if (shown_)
        cache_.Follow(shown_->calls, frame.calls, frame.size, ratio, background_);
    shown_ = std::move(frame);
    shownRatio_ = ratio;
}

std::optional<QRect> TPaintBox::BufferRect() const {
    const QImage* buffer = WindowBuffer();
    if (buffer == nullptr)
        return std::nullopt;
    // Qt clips the widget's painting at its own ratio, rounded to 1/65536 (at 110 % a device
    // column short of the buffer's).
    const qreal widget = devicePixelRatioF();
    const QPoint at = mapTo(window(), QPoint());
    const QRect clip(QPoint(qRound(at.x() * widget), qRound(at.y() * widget)),
        QPoint(qRound((at.x() + width()) * widget) - 1, qRound((at.y() + height()) * widget) - 1));
    return clip & buffer->rect();
}

QSize TPaintBox::DeviceSizePainted() const {
    const QSize drawn = DeviceSize(size(), BufferRatio());
    const std::optional<QRect> painted = BufferRect();
    return painted ? drawn.boundedTo(painted->size()) : drawn;
}

QSize TPaintBox::DeviceSizeShown() const {
    const QSize drawn = DeviceSize(size(), BufferRatio());
    std::optional<QRect> shown = BufferRect();
    if (!shown)
        return drawn;
    // The window system's window may end before the buffer does, at no whole number of logical
    // pixels (an X window of 1348 rows at 150 %, whose buffer has 1349).
    if (const std::optional<QSize> native = NativeWindowSize(*this))
        *shown &= QRect(QPoint(), *native);
    return drawn.boundedTo(shown->size());
}

QImage TPaintBox::Picture() const {
    if (!shown_)
        return {};
    const qreal ratio = BufferRatio();
    // What the area shows of a frame larger than itself is the frame cut at its edge.
    const QSize shown = DeviceSize(shown_->size, ratio).boundedTo(DeviceSizeShown());
    if (shown.isEmpty())
        return {};
    QImage picture(shown, QImage::Format_RGB32);
    if (picture.isNull())
        throw std::bad_alloc();
    DrawFrameRegion(shown_->calls, picture, ratio, picture.rect(), background_);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

void TPaintBox::Describe(const QString& description) {
    if (accessibleDescription() == description)
        return;
    setAccessibleDescription(description);
#ifdef Q_OS_WASM
    TellPage(description);
#endif
}

void TPaintBox::paintEvent(QPaintEvent* event) {
    const QRegion asked = event->region();
    // A paint the window system asks for (rather than one of ours, or one showing what a
    // system paint's frame changed beyond it) asks for a new frame first.
    if (!presenting_ && !(asked - unpainted_ - changes_).isEmpty() && source_) {
        if (std::optional<Frame> next = source_())
            Replace(std::move(*next));
    }
    // Moved to a screen of another ratio while the frames fail, the last one is drawn for it.
    const qreal ratio = BufferRatio();
    if (shown_ && ratio != shownRatio_) {
        unpainted_ += rect();
        shownRatio_ = ratio;
    }
    // In a paint of ours that shows all the changes, the buffer holds the frame painted last
    // but where they changed it; in one the window system asks for, it may hold anything.
    const bool keeps = presenting_ && bufferKeepsPixels_ && (changes_ - asked).isEmpty()
        && !changes_.intersects(unpainted_);
    const QRegion kept = keeps ? changes_ : QRegion();
    const QRegion keptChanged = keeps ? changedPixels_ : QRegion();
    unpainted_ = ((unpainted_ + changes_) - asked) & rect();
    changes_ = QRegion();
    changedPixels_ = QRegion();
    if (!unpainted_.isEmpty())
        update(unpainted_);

    QPainter painter(this);
    // Where no frame covers the area (none given yet, or the last one failed after a resize)
    // it shows the window's background.
    const QRect frame = shown_ ? QRect(QPoint(), shown_->size) : QRect();
    QRegion covered = asked & frame;
    // Nothing may be thrown into Qt's painting. Every pixel of the paint's region is drawn but
    // those the buffer is known to hold already: a window system may hand the paint a buffer
    // that holds an older frame, or none. (What is kept lies within what is asked for.)
    try {
        PaintFrame(painter, covered - kept, kept & frame, keptChanged, ratio);
    } catch (const std::exception& failure) {
        covered = QRegion();
        emit DrawingFailed(QString::fromLocal8Bit(failure.what()));
    }
    for (const QRect& r : asked - covered)
        painter.fillRect(r, palette().color(QPalette::Window));
}

// At the buffer's own pixels, from where the area begins in it: straight into the window's
// buffer where the paint goes there, else each band drawn into a small image and copied one to
// one through the painter. The buffer is the window system's, and is only ever painted into,
// within a paint, as any widget paints.
void TPaintBox::PaintFrame(QPainter& painter, const QRegion& whole, const QRegion& kept,
    const QRegion& keptChanged, qreal ratio) const {
    if (whole.isEmpty() && kept.isEmpty())
        return;
    const QPointF origin = painter.deviceTransform().map(QPointF(0, 0));
    const QPoint at(int(std::round(origin.x())), int(std::round(origin.y())));
    // The engine's pixels are 32 bits with an opaque alpha, the same in the window system's
    // image with an alpha channel or without: drawn there straight, within the paint's region,
    // they are all the paint costs, and Qt shows that region from the buffer once the paint
    // ends. Not where the paint goes elsewhere (a grab, the widget rendered into a picture).
    const QImage* buffer = WindowBuffer();
    const QPaintEngine* engine = painter.paintEngine();
    if (buffer != nullptr && engine != nullptr && engine->paintDevice() == buffer && at.x() >= 0
        && at.y() >= 0
        && (buffer->format() == QImage::Format_RGB32
            || buffer->format() == QImage::Format_ARGB32_Premultiplied)) {
        // Beyond the window system's window its pixels are not seen, and cost no question.
        const QSize shown = DeviceSizePainted().boundedTo(buffer->size() - QSize(at.x(), at.y()));
        if (shown.isEmpty())
            return;
        QImage area(const_cast<uchar*>(buffer->constBits())
                + std::ptrdiff_t { at.y() } * buffer->bytesPerLine()
                + std::ptrdiff_t { at.x() } * 4,
            shown.width(), shown.height(), buffer->bytesPerLine(), QImage::Format_RGB32);
        DrawFrameRegion(shown_->calls, area, ratio, DeviceCover(whole, ratio) + keptChanged,
            background_, &cache_);
        return;
    }
    // The painter goes back to the area's logical pixels however the drawing ends, since what
    // the frame leaves uncovered is painted through it next.
    painter.save();
    struct Restore {
        QPainter& painter;
        ~Restore() { painter.restore(); }
    } restore { painter };
    const QTransform toBuffer = painter.deviceTransform();
    painter.setWorldTransform(QTransform::fromTranslate(at.x(), at.y()) * toBuffer.inverted());
    DrawFrameBands(
        shown_->calls, ratio, DeviceCover(whole + kept, ratio), background_,
        [&](const QImage& band, QPoint area, const QRect& rect) {
            painter.drawImage(rect.topLeft(), band, rect.translated(-area));
        },
        &cache_);
}
