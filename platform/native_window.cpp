#include "platform/native_window.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

std::optional<QSize> NativeWindowSize(const QWidget& widget) {
#if QT_CONFIG(xcb)
    // Only Qt's X platform has X windows (the offscreen one may answer with no connection).
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr
        || x11->connection() == nullptr || widget.window()->windowHandle() == nullptr)
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const auto window = static_cast<xcb_window_t>(widget.window()->winId());
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
        &std::free);
    if (!geometry)
        return std::nullopt;
    return QSize(geometry->width, geometry->height);
#else
    (void)widget;
    return std::nullopt;
#endif
}
