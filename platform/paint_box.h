#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>

// The drawing area. It keeps the frame it shows in an image of its own, draws each new frame
// into that image when asked to and shows at once what changed, and asks for a new frame
// whenever the window system wants it painted (shown, resized, uncovered). Every paint is made
// from the kept image, so the area shows the last frame drawn whatever the window system did
// with its buffers meanwhile.
class TPaintBox : public QWidget {
    Q_OBJECT

public:
    // Draws a frame into an RGB32 image of the area's size in the screen's own pixels, with the
    // screen's device pixel ratio (1 on most screens). Where `holdsLast` is true the image
    // holds the frame the last drawing drew, else its content is left over and the whole frame
    // is to be drawn. Returns what it changed, in the area's (logical) pixels. It may throw; where
    // it throws before drawing anything the area shows what it showed before.
    using Drawing = std::function<QRegion(QImage& image, bool holdsLast)>;

    explicit TPaintBox(QWidget* parent = nullptr);

    // Draws a frame and shows what it changed at once. What the drawing throws reaches the
    // caller. False where no image could be had (no memory for one this large).
    bool Show(const Drawing& draw);
    // Shows an image drawn elsewhere at once, with its top-left corner at the area's (0, 0).
    void Present(const QImage& frame);
    // The frame the area shows; null before the first.
    const QImage& Frame() const { return frame_; }

signals:
    // The window system asks for the area to be painted; a handler calls Show() before
    // returning, and lets nothing it throws out into Qt's painting.
    void NeedsPaint();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool CopyIntoBuffer(const QRegion& region);

    QImage frame_;
    bool showing_ = false; // a repaint of our own: it shows the kept frame and asks for none
    bool inSystemPaint_ = false;
    // Changed by a frame drawn in a system paint that covered only part of the area.
    QRegion unshown_;
};
