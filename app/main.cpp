#include "platform/application_start.h"
#include "platform/error_box.h"
#include "platform/performance_counter.h"
#include "platform/start_message.h"
#include "ui/form.h"
#include "ui/prepared_start.h"
#include "ui/start_options.h"

#include <QApplication>
#include <QIcon>
#include <variant>

namespace {

QIcon ApplicationIcon() {
    QIcon icon;
    for (const int size : { 16, 22, 24, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/kepler-%1.png").arg(size), QSize(size, size));
    return icon;
}

QStringList Arguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char* argv[]) {
    // The command line is read before any window opens, so that a refusal needs no display.
    const StartRequest request
        = ReadStartOptions(Arguments(argc, argv), QStringLiteral(KEPLER_VERSION));
    if (const auto* refusal = std::get_if<StartRefusal>(&request))
        return SayInsteadOfStarting(argc, argv, refusal->line, true);
    if (const auto* information = std::get_if<StartInformation>(&request))
        return SayInsteadOfStarting(argc, argv, information->text, false);

    const auto application = StartApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kepler"));
    QApplication::setApplicationDisplayName(QStringLiteral("Keplersche Gesetze"));
    QApplication::setDesktopFileName(QStringLiteral("de.keplersche_gesetze.Kepler"));
    QApplication::setWindowIcon(ApplicationIcon());

    MessageErrorBox errorBox;
    const SteadyClockCounter counter;
    TForm1 Form1({ errorBox, counter });
    OpenPrepared(Form1, std::get<StartOptions>(request));
    return QApplication::exec();
}
