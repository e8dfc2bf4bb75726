#pragma once

#include <QImage>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>

// The drawing area. It draws a frame when asked to and shows it at once, and asks for a new
// frame whenever the window system wants it painted (shown, resized, uncovered).
class TPaintBox : public QWidget {
    Q_OBJECT

public:
    // Draws the whole frame into an RGB32 image of the area's size whose content is left
    // over; it may throw, and where it throws before drawing anything the area shows what it
    // showed before.
    using Drawing = std::function<void(QImage&)>;

    explicit TPaintBox(QWidget* parent = nullptr);

    // Draws a frame and shows it at once. Where the area is painted straight into the
    // window's buffer, the frame is drawn there, so that showing it copies nothing; else it
    // is drawn into an image of the box's own. What the drawing throws reaches the caller.
    // False where no image could be had (no memory for one this large).
    bool Show(const Drawing& draw);
    // Shows an image drawn elsewhere at once, with its top-left corner at the area's (0, 0).
    void Present(const QImage& frame);
    // A copy of the frame the area shows; null before the first.
    QImage Frame() const;

signals:
    // The window system asks for the area to be painted; a handler calls Show() before
    // returning, and lets nothing it throws out into Qt's painting.
    void NeedsPaint();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where the area lies in the window's buffer, if this paint goes straight to a buffer
    // the frames can be drawn into (32-bit RGB, one pixel per pixel).
    std::optional<QRect> BufferRect() const;
    // An image over the area's part of that buffer where this paint also covers the whole
    // area, else null. It is the only image over that memory, so painting never detaches it.
    QImage* BufferArea(const QPaintEvent& event);
    // Draws during a paint: into the buffer where it can, else into own_. False where no
    // image could be had.
    bool DrawInPaint(const Drawing& draw, const QPaintEvent& event);
    bool DrawIntoOwnImage(const Drawing& draw);
    QImage TakeSpareImage();

    QImage own_; // the last frame drawn into an image of the box's own
    QImage spare_; // the one before it, whose memory the next such frame reuses
    // The last frame was drawn into the window's buffer and is still there, in this rect of it.
    bool inBuffer_ = false;
    QRect bufferArea_;
    QImage bufferView_;

    bool presenting_ = false; // a Present() under way: the paint shows own_
    const Drawing* drawing_ = nullptr; // a Show() under way, drawn by the paint it asks for
    bool drawnInPaint_ = false;
    std::exception_ptr failure_; // a failed drawing, thrown on once the paint has ended
    const QPaintEvent* systemPaint_ = nullptr; // the system's paint under way
};
