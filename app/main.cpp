#include "platform/application_start.h"
#include "platform/error_box.h"
#include "platform/performance_counter.h"
#include "ui/form.h"

#include <QApplication>
#include <QIcon>

namespace {

QIcon ApplicationIcon() {
    QIcon icon;
    for (const int size : { 16, 22, 24, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/kepler-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

int main(int argc, char* argv[]) {
    const auto application = StartApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kepler"));
    QApplication::setApplicationDisplayName(QStringLiteral("Keplersche Gesetze"));
    QApplication::setDesktopFileName(QStringLiteral("de.keplersche_gesetze.Kepler"));
    QApplication::setWindowIcon(ApplicationIcon());

    MessageErrorBox errorBox;
    const SteadyClockCounter counter;
    TForm1 Form1({ errorBox, counter });
    Form1.show();
    return QApplication::exec();
}
