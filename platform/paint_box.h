#pragma once

#include "platform/canvas.h"
#include "raster/display_list.h"
#include "raster/kept_row_work.h"

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <optional>

// The drawing area, and the one owner of the frame on screen: it keeps the calls of the frame
// it shows and all it needs to show them. It is handed each new frame and draws it where it
// differs from the one shown, at the screen's own pixels, straight into the window's buffer. A
// paint the window system asks for (shown, resized, uncovered, moved to another screen) asks
// for a new frame first, through its source, and draws the one it keeps where none comes. So
// a frame goes one way, from the window to the area to the drawing engine, and the area shows
// the last frame given whatever the window system did with its buffers meanwhile.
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
    // Shows the frame at once, drawing it where it differs from the one shown.
    void Present(Frame frame);

    // The calls of the frame on screen; null before the first.
    const DisplayList* ShownFrame() const { return shown_ ? &shown_->calls : nullptr; }
    Rgb Background() const { return background_; }
    // Its size; empty before the first.
    QSize FrameSize() const { return shown_ ? shown_->size : QSize(); }
    // The frame on screen as an image at the screen's own pixels (its device pixel ratio that
    // of the screen), pixel for pixel what the area shows of it; null before the first frame.
    // Throws where there is no memory for it.
    QImage Picture();

signals:
    // Drawing the frame failed (no memory for it); the area shows its background instead.
    void DrawingFailed(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Keeps the frame in place of the one shown; returns where the screen must be painted
    // anew for it.
    QRegion Keep(Frame frame);
    // Draws the frame kept within the region; returns where it did.
    QRegion Draw(const QRegion& region);
    bool DrawIntoBuffer(const QRegion& region);
    bool DrawThroughImage(const QRegion& region);

    Rgb background_;
    FrameSource source_;
    std::optional<Frame> shown_;
    qreal shownRatio_ = 0; // of the screen the frame was taken for
    // Of the frame kept, what is not yet on screen: painted with a paint of its own, which asks
    // for no frame.
    QRegion unshown_;
    // Within Present(): any paint shows the frame just given.
    bool presenting_ = false;
    KeptRowWork keptRowWork_;
    // Where the window's buffer is not a plain 32-bit image the frame can be drawn into (a grab,
    // a frame larger than the area), the frame is drawn into this image and copied from it.
    QImage image_;
    QRegion imageHolds_; // the part of image_ (its pixels) that holds the frame kept
};
