// Starts a program and times how long until a pixel of the screen turns pure red: kepler's
// planet at its start angle. It reads the one pixel from the X server every millisecond, so the
// figure is not rounded up by the time a screenshot tool takes to start.
//
//   first_frame_probe PROGRAM X Y [SCALE]
// With a scale the program runs at that QT_SCALE_FACTOR; X and Y are the screen's pixels.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 4 && arguments.size() != 5) {
        std::fprintf(stderr, "usage: first_frame_probe PROGRAM X Y [SCALE]\n");
        return 2;
    }
    const int x = arguments[2].toInt(), y = arguments[3].toInt();
    QScreen* screen = QGuiApplication::primaryScreen();
    const auto isRed = [&] {
        return screen->grabWindow(0, x, y, 1, 1).toImage().pixelColor(0, 0) == QColor(Qt::red);
    };
    if (isRed()) {
        std::fprintf(stderr, "the pixel is red before the program starts\n");
        return 2;
    }

    QProcess program;
    if (arguments.size() == 5) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_SCALE_FACTOR", arguments[4]);
        program.setProcessEnvironment(environment);
    }
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    program.start(arguments[1], {});
    while (clock.elapsed() < 20000 && !isRed())
        QThread::msleep(1);
    const qint64 elapsed = clock.elapsed();
    program.kill();
    program.waitForFinished();
    if (elapsed >= 20000) {
        std::printf("no frame on screen\n");
        return 1;
    }
    std::printf("first frame on screen after %lld ms\n", static_cast<long long>(elapsed));
    return 0;
}
