// Runs GoogleTest inside a QApplication on the offscreen platform, with a 1280 × 1024 screen at
// 96 dots per inch and no window frames, unless QT_QPA_PLATFORM says otherwise; with
// KEPLER_WAYLAND=RUNTIME_DIR/SOCKET, on the Wayland compositor there (tests/wayland/compositor).
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

void UseWayland(const QString& socket) {
    const QFileInfo path(socket);
    qputenv("QT_QPA_PLATFORM", "wayland");
    qputenv("XDG_RUNTIME_DIR", path.path().toLocal8Bit());
    qputenv("WAYLAND_DISPLAY", path.fileName().toLocal8Bit());
    // A compositor without a seat crashes Qt 6.4's Wayland text-input support when the focus
    // moves, so these runs take no input method.
    qputenv("QT_IM_MODULE", "none");
    // A compositor starved of time on a loaded machine answers a frame late; after 100 ms Qt
    // takes the window for hidden and holds its paints back, which the tests would read as a
    // frame the program did not draw. They are about the program's painting, not the
    // compositor's pace.
    qputenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", "60000");
}

} // namespace

int main(int argc, char* argv[]) {
    const bool wayland = !qEnvironmentVariableIsEmpty("KEPLER_WAYLAND");
    if (wayland)
        UseWayland(qEnvironmentVariable("KEPLER_WAYLAND"));
    else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KEPLER_OFFSCREEN_CONFIG);
    testing::InitGoogleTest(&argc, argv);
    // Settings a test keeps, and folders it looks in, are the test program's own, not the
    // user's nor those of the others running beside it: in a folder that goes with the program
    // (where Windows keeps settings in the registry, the Wine prefix is the tests' own).
    QTemporaryDir home;
    for (const char* kind : { "CONFIG", "DATA", "CACHE" })
        qputenv((std::string("XDG_") + kind + "_HOME").c_str(),
            QFile::encodeName(home.filePath(QString::fromLatin1(kind).toLower())));
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Keplersche Gesetze"));
    QApplication::setOrganizationName(
        QStringLiteral("kepler-tests-%1").arg(QApplication::applicationPid()));
    const int result = RUN_ALL_TESTS();
    if (wayland) {
        // Qt 6.4's Wayland client can hang in its display's destructor, waiting for its event
        // thread, which sits in wl_display_read_events. The result is known by then, so the
        // Wayland runs end here, without taking Qt down.
        std::fflush(nullptr);
        home.remove();
        std::_Exit(result);
    }
    return result;
}
