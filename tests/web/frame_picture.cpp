// The frame the desktop program draws for the inputs, drawn whole at the screen's pixels, as a
// PNG, and beside it a PNG of where its labels lie (black), which the browser sets with its own
// fonts:
//   frame_picture WIDTH HEIGHT ECCENTRICITY COMPANION ANGLE VIEW RATIO FRAME.png LABELS.png
//                 [TOOLS [PLANET]]
// VIEW is 1, 2 or 3; RATIO the screen's pixels to a pixel of the frame; TOOLS and PLANET as the
// page's address names them ("landmarks,arrows", "mars").
#include "manual_counter.h"
#include "raster/call_bounds.h"
#include "raster/device_pixels.h"
#include "render/frame.h"
#include "ui/start_options.h"
#include "whole_frame.h"

#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc < 10 || argc > 12) {
        std::fputs("frame_picture WIDTH HEIGHT ECCENTRICITY COMPANION ANGLE VIEW RATIO FRAME.png "
                   "LABELS.png [TOOLS [PLANET]]\n",
            stderr);
        return 2;
    }
    QGuiApplication application(argc, argv); // the labels' fonts
    const auto number = [&](int i) { return std::atoi(argv[i]); };
    const QSize size(number(1), number(2));
    FrameInputs inputs { size.width(), size.height(), number(3), number(4), number(5),
        static_cast<View>(number(6) - 1) };
    if (argc > 10) {
        const QString query
            = QStringLiteral("tools=%1%2")
                  .arg(QString::fromUtf8(argv[10]),
                      argc > 11 ? QStringLiteral("&planet=") + QString::fromUtf8(argv[11])
                                : QString());
        const StartRequest read = ReadPageAddress(query, QString()).request;
        if (!std::holds_alternative<StartOptions>(read))
            return 2;
        const StartOptions& options = std::get<StartOptions>(read);
        inputs.tools.on = options.tools.value_or(ToolSet {});
        inputs.tools.realOrbit = options.planet;
    }
    DisplayList calls;
    SectorState sectors;
    const ManualCounter counter;
    DrawFrame(calls, inputs, sectors, counter);
    const qreal ratio = std::atof(argv[7]);

    QImage labels(DeviceSize(size, ratio), QImage::Format_RGB32);
    labels.fill(Qt::white);
    QPainter painter(&labels);
    for (const DrawCall& call : calls.Calls())
        if (call.kind == DrawCall::Kind::Text) {
            const CallBounds box = BoundsOf(call).AtRatio(ratio);
            painter.fillRect(QRect(QPoint(int(box.left), int(box.top)),
                                 QPoint(int(box.right) - 1, int(box.bottom) - 1)),
                Qt::black);
        }
    painter.end();
    return DrawnWhole(calls, size, ratio).save(argv[8]) && labels.save(argv[9]) ? 0 : 1;
}
