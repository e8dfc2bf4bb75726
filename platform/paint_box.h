#pragma once

#include <QImage>
#include <QWidget>

// The drawing area. It shows the last frame handed to it and asks for a new frame whenever the
// window system wants it painted (shown, resized, uncovered).
class TPaintBox : public QWidget {
    Q_OBJECT

public:
    explicit TPaintBox(QWidget* parent = nullptr);

    // Shows a finished frame at once, with its top-left corner at the area's (0, 0).
    void Present(const QImage& frame);
    const QImage& Frame() const { return frame_; }
    // An RGB32 image of this size to draw the next frame into: the one shown before the
    // current frame where it fits, so that frames reuse their memory rather than fault in
    // fresh pages every 10 ms. Its content is left over; the caller clears it.
    QImage TakeSpareImage(QSize size);

signals:
    // The window system asks for the area to be painted; a handler draws a frame and hands it
    // to Present() before returning.
    void NeedsPaint();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame_;
    QImage spare_;
    bool presenting_ = false; // a repaint of ours shows frame_ and asks for nothing
    bool inSystemPaint_ = false; // a frame presented now is shown by the paint under way
};
