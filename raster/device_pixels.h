#pragma once

#include <QRegion>
#include <QSize>

// How the frame's logical pixels lie on a scaled screen's own pixels, as Qt lays a widget at
// the window's origin on them: a logical edge at x lies at the device pixel edge qRound(x × ratio).

// The frame's size in device pixels.
QSize DeviceSize(QSize logical, qreal ratio);

// The width in device pixels of the frame's one-pixel lines and outlines at this ratio: the
// same all along a line, so that it looks like one.
int ScaledLineWidth(qreal ratio);
