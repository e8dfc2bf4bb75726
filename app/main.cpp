#include "platform/error_box.h"
#include "platform/performance_counter.h"
#include "ui/form.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kepler"));
    QApplication::setApplicationDisplayName(QStringLiteral("Keplersche Gesetze"));

    MessageErrorBox errorBox;
    const SteadyClockCounter counter;
    TForm1 Form1({ errorBox, counter });
    Form1.show();
    return QApplication::exec();
}
