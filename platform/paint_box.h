#pragma once

#include "canvas/canvas.h"
#include "raster/display_list.h"

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <optional>

// The drawing area, and the one owner of the frame on screen: it keeps the calls of the frame
// it shows and the frame's pixels at the screen's own pixels. It is handed each new frame,
// draws it into its pixels where it differs from the one shown, and paints just that. A paint
// the window system asks for (shown, resized, uncovered, moved to another screen) asks for a
// new frame first, through its source, and shows the one it keeps where none comes. So a frame
// goes one way, from the window to the area to the drawing engine, and the area shows the last
// frame given whatever the window system did with its buffers meanwhile.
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
    // The ratio of the window's buffer, the one the frame is drawn at everywhere: the window's
    // own, which the widget's rounds to a multiple of 1/65536.
    qreal BufferRatio() const;
    // Makes the frame the one shown and draws it into the pixels where it differs from the
    // last (all of it at a new size or ratio); returns the part of the area that changed.
    QRegion Replace(Frame frame);
    // Draws the shown frame into the pixels anew at the buffer's ratio where that changed
    // (moved to another screen) or the pixels were lost; returns the part of the area drawn.
    QRegion Redraw();
    // Draws the shown frame into the pixels within the region (of the frame's pixels), all of
    // it where the pixels are not of its size and ratio. False where that failed, which is
    // told, and the pixels are gone.
    bool DrawPixels(const QRegion& region);

    Rgb background_;
    FrameSource source_;
    std::optional<Frame> shown_;
    // The shown frame at the screen's pixels, with that ratio; null where it could not be drawn.
    QImage pixels_;
    // Of the area, what changed and is not yet painted: painted with a paint of its own, which
    // asks for no frame.
    QRegion unpainted_;
    // Within Present(): any paint shows the frame just given.
    bool presenting_ = false;
};
