#pragma once

#include <QSize>
#include <QWidget>
#include <optional>

// The size in device pixels of the window system's own window for the widget's window, where
// the window system may give one that is no whole number of logical pixels (an X window manager
// at 150 %: 1348 rows for 898.67 logical ones, of which Qt's buffer has 1349); none where Qt's
// own size is the window's.
std::optional<QSize> NativeWindowSize(const QWidget& widget);
