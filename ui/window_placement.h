#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// Where the window opens: the geometry of its client area on a screen whose area free for
// windows is `available`, when the window system frames the client area with `frame`. At the
// designed client size where the whole window fits, centred with its frame; where it does not
// fit, as large as fits and within the area, so that every control is on the screen.
QRect PlaceWindow(QRect available, QSize designedClient, QMargins frame);
