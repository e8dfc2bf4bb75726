#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>

// The drawing area. It is told of each new frame and where it differs from the one shown, and
// draws it straight into the window's buffer, there only; a paint the window system asks for
// (shown, resized, uncovered) asks for a new frame first and draws its whole region. So the
// area shows the last frame given whatever the window system did with its buffers meanwhile,
// and a tick costs what it changed.
class TPaintBox : public QWidget {
    Q_OBJECT

public:
    // Draws the frame to show into an RGB32 image whose pixel (0, 0) is the area's, within the
    // region (the area's logical pixels) and as if drawn whole: the pixels there may hold
    // anything before, and none beyond it is changed. An image with a device pixel ratio other
    // than 1 has the screen's own pixels, and may be drawn whole. It must not throw.
    using Drawing = std::function<void(QImage& image, const QRegion& region)>;

    explicit TPaintBox(QWidget* parent = nullptr);

    void SetDrawing(Drawing draw) { draw_ = std::move(draw); }
    // A new frame of `size` (logical pixels) is to be shown; it can differ from the one shown
    // only within `changed`. It is drawn at once.
    void Show(QSize size, const QRegion& changed);
    // The size of the frame shown; empty before the first.
    QSize FrameSize() const { return frameSize_; }

signals:
    // The window system asks for the area to be painted; a handler calls Show() before
    // returning where it has a new frame, and lets nothing it throws out into Qt's painting.
    void NeedsPaint();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool DrawIntoBuffer(const QRegion& region);
    bool DrawThroughImage(const QRegion& region);

    Drawing draw_;
    QSize frameSize_;
    // Where the window's buffer is not a plain 32-bit image at one pixel per pixel (a scaled
    // screen, a grab), the frame is drawn into this image and copied from it.
    QImage image_;
    QRegion imageHolds_; // the part of image_ that holds the frame shown
    bool showing_ = false; // a repaint of our own: it shows a frame given and asks for none
    bool inSystemPaint_ = false;
    // Changed by a frame given in a system paint that covered only part of the area.
    QRegion unshown_;
};
