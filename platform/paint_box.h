#pragma once

#include "canvas/canvas.h"
#include "raster/display_list.h"
#include "raster/frame_drawing.h"

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <optional>

// The drawing area, and the one owner of the frame on screen: it keeps the calls of the frame
// it shows. It is handed each new frame and paints the area where the frame differs from the
// one shown, drawing the frame's pixels there anew at the screen's own pixels. A paint the
// window system asks for (shown, resized, uncovered, moved to another screen) asks for a new
// frame first, through its source, and draws the one it keeps where none comes. So a frame
// goes one way, from the window to the area to the drawing engine, and the area shows the last
// frame given whatever the window system did with its buffers meanwhile.
class QTimer;

class TPaintBox : public QWidget {
    Q_OBJECT

public:
    struct Frame {
        DisplayList calls;
        QSize size; // logical pixels
    };
    // The frame to show now, or none where it cannot be made (its failure is the source's to
    // report).
    using FrameSource = std::function<std::optional<Frame>()>;

    // A frame's pixels start as the background.
    explicit TPaintBox(Rgb background, QWidget* parent = nullptr);

    void SetFrameSource(FrameSource source) { source_ = std::move(source); }
    // Shows the frame at once, painting it where it differs from the one shown.
    void Present(Frame frame);

    // The calls of the frame on screen; null before the first.
    const DisplayList* ShownFrame() const { return shown_ ? &shown_->calls : nullptr; }
    Rgb Background() const { return background_; }
    // Its size; empty before the first.
    QSize FrameSize() const { return shown_ ? shown_->size : QSize(); }
    // The frame on screen as an image at the screen's own pixels (its device pixel ratio that
    // of the screen), pixel for pixel what the area shows of it; null before the first frame
    // and where the area shows none of it (no width or no height).
    // Throws where there is no memory for it.
    QImage Picture() const;

    // What the picture shows, in words, for assistive technology: its description, and on a
    // web page, where no screen reader reaches it, the page's live region.
    void Describe(const QString& description);

signals:
    // Drawing the frame failed (no memory for it); the area shows its background instead.
    void DrawingFailed(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A finger held still on the area asks for its menu, as a right click does (where the
    // area has a menu of its own): on a touch screen there is no right button.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The window's buffer, where Qt paints into an image; none otherwise (a grab has none).
    const QImage* WindowBuffer() const;
    // The ratio of the window's buffer, the one the frame is drawn at everywhere: not the
    // widget's, which Qt rounds to a multiple of 1/65536 (1.0999908 for 1.1).
    qreal BufferRatio() const;
    // The area's rectangle in the window's buffer, as far as Qt lets the widget paint there;
    // none where Qt paints into no image.
    std::optional<QRect> BufferRect() const;
    // The area's size in the buffer's device pixels, as far as Qt lets the widget paint there.
    QSize DeviceSizePainted() const;
    // And as far as the window system's window shows of that: a question to it.
    QSize DeviceSizeShown() const;
    // Makes the frame the one shown, and adds what it changed to what is to be painted.
    void Replace(Frame frame);
    // Draws the shown frame at the buffer's own pixels within the regions of the area's pixels
    // `whole` and `kept`, or where the paint goes straight into the window's buffer, which
    // holds the last frame in `kept`, within `whole` and the buffer's pixels `keptChanged`.
    // Straight into the window's buffer where the drawing engine can write its pixels,
    // otherwise band by band through the painter.
    void PaintFrame(QPainter& painter, const QRegion& whole, const QRegion& kept,
        const QRegion& keptChanged, qreal ratio) const;

    Rgb background_;
    FrameSource source_;
    std::optional<Frame> shown_;
    // What is kept of its drawing from paint to paint: only a cache, which a const paint fills.
    mutable FrameCache cache_;
    qreal shownRatio_ = 0; // of the buffer the frame was last painted into
    // Of the area, what is not yet painted, painted with a paint of its own, which asks for no
    // frame: what is to be painted whole (a new size, a new ratio, a paint that did not come),
    // and the rectangles around what new frames changed, which the window system is asked to
    // show, with the device pixels in them that may differ, which are all that is drawn of them
    // where the buffer keeps the last frame.
    QRegion unpainted_;
    QRegion changes_;
    QRegion changedPixels_;
    // Whether the window system's buffer keeps between paints what was painted into it.
    const bool bufferKeepsPixels_;
    // Within Present(): any paint shows the frame just given.
    bool presenting_ = false;
    QTimer* held_; // runs while a finger rests on the area
    QPoint heldAt_;
};
