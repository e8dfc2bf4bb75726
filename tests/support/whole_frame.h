#pragma once

#include "raster/device_pixels.h"
#include "raster/display_list.h"
#include "raster/frame_drawing.h"

#include <QImage>

// The frame's calls drawn whole on a fresh image of its size at the ratio, as the drawing area
// shows it: the image every frame on screen is compared with.
inline QImage DrawnWhole(
    const DisplayList& frame, QSize size, qreal ratio = 1, Rgb background = { 255, 255, 255 }) {
    QImage image(DeviceSize(size, ratio), QImage::Format_RGB32);
    image.fill(Qt::magenta); // anything the frame leaves would show
    DrawFrameRegion(frame, image, ratio, QRect(QPoint(), image.size()), background);
    return image;
}
