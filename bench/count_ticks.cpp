// Counts what a tick of the animation costs, in a real window on X: with `--instructions`, the
// ticks from the warm-up on are counted by callgrind (run under it with --collect-atstart=no),
// everything the process does between them included: the timer's handler, the frame, the
// repaint and the flush. Beside that it prints the X requests a tick (from the connection's
// sequence numbers), and says "counting" where the counted ticks begin, for the X server's
// instructions to be counted beside them; without callgrind kepler's damage a tick in device
// pixels (on X all its paints draw of a tick), the device pixels the window system is asked to
// show (the paints' regions), and the pixels that changed between the two frames.
//
//   count_ticks --program kepler|limit [--size WxH] [--ticks N] [--warmup N] [--instructions]
#include "limit_window.h"
#include "platform/button.h"
#include "platform/error_box.h"
#include "platform/paint_box.h"
#include "platform/spin_edit.h"
#include "raster/damage.h"
#include "raster/frame_drawing.h"
#include "ui/form.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPaintEvent>
#include <QRadioButton>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <cstdio>
#include <functional>
#include <optional>
#include <valgrind/callgrind.h>
#include <xcb/xcb.h>

namespace {

struct Options {
    bool kepler = true;
    QSize size { 707, 524 };
    long ticks = 722; // two revolutions: every angle twice, the sectors' clearing among them
    long warmup = 400; // a revolution and more, so that both sectors are recorded
    bool instructions = false;
};

Options Parse(const QApplication& application) {
    QCommandLineParser parser;
    parser.addOptions({ { "program", "kepler or limit.", "program", "kepler" },
        { "size", "Drawing area, WxH pixels.", "size", "707x524" },
        { "ticks", "Ticks counted.", "ticks", "722" },
        { "warmup", "Ticks before counting.", "warmup", "400" },
        { "instructions", "Count instructions (under callgrind)." } });
    parser.process(application);
    Options options;
    options.kepler = parser.value("program") != "limit";
    const QStringList size = parser.value("size").split('x');
    options.size = QSize(size.value(0).toInt(), size.value(1).toInt());
    options.ticks = parser.value("ticks").toLong();
    options.warmup = parser.value("warmup").toLong();
    options.instructions = parser.isSet("instructions");
    return options;
}

// The requests this client has sent so far: the sequence number of one more, less it.
unsigned RequestsSent() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr)
        return 0;
    xcb_connection_t* connection = x11->connection();
    return xcb_no_operation(connection).sequence - 1;
}

// Sums the device pixels the paints of a widget cover.
class PaintedPixels final : public QObject {
public:
    explicit PaintedPixels(QWidget& widget)
        : widget_(widget) {
        widget.installEventFilter(this);
    }
    long long pixels = 0;
    // Not while the test itself has the widget painted, nor where instructions are counted,
    // which would count this too.
    bool counting = true;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (counting && event->type() == QEvent::Paint) {
            const qreal ratio = widget_.devicePixelRatioF();
            for (const QRect& r : DeviceCover(static_cast<QPaintEvent*>(event)->region(), ratio))
                pixels += static_cast<long long>(r.width()) * r.height();
        }
        return false;
    }

private:
    QWidget& widget_;
};

// What the counted ticks cost; the counting begins after the warm-up and ends the program.
class Count {
public:
    Count(const Options& options, QWidget& area)
        : options_(options)
        , painted_(area) {
        painted_.counting = !options.instructions;
    }

    // Called at each tick's end, with the image the area shows now where pixels are compared,
    // and the tick's damage in device pixels.
    void Ticked(const std::function<QImage()>& shown, const std::function<long long()>& damage) {
        ++ticks_;
        if (ticks_ == options_.warmup) {
            // For whoever counts the X server's part: from here.
            std::printf("counting\n");
            requests_ = RequestsSent();
            painted_.pixels = 0;
            if (options_.instructions) {
                CALLGRIND_ZERO_STATS;
                CALLGRIND_TOGGLE_COLLECT;
            }
        }
        if (!options_.instructions && ticks_ >= options_.warmup) {
            if (ticks_ > options_.warmup)
                damage_ += damage();
            painted_.counting = false;
            QImage now = shown();
            painted_.counting = true;
            if (!last_.isNull() && ticks_ > options_.warmup)
                for (int y = 0; y < now.height(); ++y) {
                    const auto* a = reinterpret_cast<const QRgb*>(now.constScanLine(y));
                    const auto* b = reinterpret_cast<const QRgb*>(last_.constScanLine(y));
                    for (int x = 0; x < now.width(); ++x)
                        changed_ += a[x] != b[x];
                }
            last_ = std::move(now);
        }
        if (ticks_ == options_.warmup + options_.ticks) {
            if (options_.instructions)
                CALLGRIND_TOGGLE_COLLECT;
            const double n = double(options_.ticks);
            std::printf(
                "ticks %ld requests %.2f", options_.ticks, (RequestsSent() - requests_) / n);
            if (!options_.instructions)
                std::printf(" damage %.0f shown %.0f changed %.0f", double(damage_) / n,
                    double(painted_.pixels) / n, double(changed_) / n);
            std::printf("\n");
            QApplication::exit(0);
        }
    }

private:
    const Options& options_;
    PaintedPixels painted_;
    long ticks_ = 0;
    unsigned requests_ = 0;
    long long changed_ = 0;
    long long damage_ = 0;
    QImage last_;
};

int CountKepler(const Options& o) {
    MessageErrorBox errorBox;
    const SteadyClockCounter counter;
    TForm1 form({ errorBox, counter });
    form.resize(o.size.width() + TForm1::kPanelWidth, o.size.height());
    form.RadioButton2->setChecked(true);
    form.show();
    Count count(o, *form.PaintBox1);
    // The frame before the tick, whose damage against the next is the tick's.
    std::optional<DisplayList> before;
    QObject::connect(form.Timer1, &TTimer::Tick, &form, [&] {
        const auto damage = [&] {
            long long pixels = 0;
            if (before && form.ShownFrame() != nullptr)
                for (const QRect& r : Damage(*before, *form.ShownFrame(), form.PaintBox1->size(),
                         form.PaintBox1->devicePixelRatioF()))
                    pixels += static_cast<long long>(r.width()) * r.height();
            return pixels;
        };
        count.Ticked([&] { return form.PaintBox1->Picture(); }, damage);
        if (!o.instructions && form.ShownFrame() != nullptr)
            before = *form.ShownFrame();
    });
    QTimer::singleShot(500, [&] { form.Button1->click(); });
    return QApplication::exec();
}

int CountLimit(const Options& o) {
    LimitWindow window(o.size, TForm1::kPanelWidth);
    window.show();
    Count count(o, window.Area());
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(10);
    long tick = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        window.Tick(tick++);
        // What the limit draws is what it shows: the dot where it was and is.
        count.Ticked([&] { return window.Area().grab().toImage(); }, [] { return 0LL; });
    });
    QTimer::singleShot(500, [&] { timer.start(); });
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName("kepler-measure");
    const Options options = Parse(application);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    return options.kepler ? CountKepler(options) : CountLimit(options);
}
