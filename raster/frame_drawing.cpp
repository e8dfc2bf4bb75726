#include "raster/frame_drawing.h"

#include "raster/image_canvas.h"
#include "raster/scaled_canvas.h"

void DrawFrameRegion(const DisplayList& frame, QImage& pixels, qreal ratio, const QRegion& region,
    Rgb background, KeptRowWork* kept) {
    if (ratio == 1) {
        ImageCanvas canvas(pixels, std::nullopt, kept);
        canvas.ClipTo(region, background);
        frame.Replay(canvas, region);
        return;
    }
    ScaledCanvas canvas(pixels, ratio, std::nullopt, kept);
    canvas.ClipTo(region, background);
    frame.Replay(canvas, region, ratio);
}
