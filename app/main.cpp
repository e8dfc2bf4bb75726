#include "counter/performance_counter.h"
#include "platform/accessibility.h"
#include "platform/application_start.h"
#include "platform/error_box.h"
#include "platform/event_loop.h"
#include "platform/german_texts.h"
#include "platform/start_message.h"
#include "ui/form.h"
#include "ui/prepared_start.h"
#include "ui/start_options.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <memory>
#include <optional>
#include <variant>

namespace {

QIcon ApplicationIcon() {
    QIcon icon;
    for (const int size : { 16, 22, 24, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/kepler-%1.png").arg(size), QSize(size, size));
    return icon;
}

// What the start asks for: from the command line, or on a web page from its address, whose
// parts the program does not know are named once in the browser's console.
StartRequest ReadRequest(int argc, char** argv) {
    const QString version = QStringLiteral(KEPLER_VERSION);
    const std::optional<QString> query = PageAddressQuery();
    if (!query)
        return ReadStartOptions(ProgramArguments(argc, argv), version);
    PageAddressReading reading = ReadPageAddress(*query, version);
    if (!reading.ignored.isEmpty())
        qInfo("kepler: Teile der Adresse, die das Programm nicht kennt, übergangen: %s",
            qUtf8Printable(reading.ignored.join(QStringLiteral(", "))));
    return std::move(reading.request);
}

int Refuse(int& argc, char** argv, const StartRefusal& refusal) {
    return SayInsteadOfStarting(argc, argv, refusal.line, refusal.line.toHtmlEscaped(), true);
}

// What the window needs for as long as it is open, the application first and the window last.
struct Program {
    std::unique_ptr<QApplication> application;
    MessageErrorBox errorBox;
    SteadyClockCounter counter;
    std::optional<TForm1> Form1;
};

} // namespace

int main(int argc, char* argv[]) {
    // The command line is read before any window opens, so that a refusal needs no display.
    const StartRequest request = ReadRequest(argc, argv);
    if (const auto* refusal = std::get_if<StartRefusal>(&request))
        return Refuse(argc, argv, *refusal);
    if (const auto* information = std::get_if<StartInformation>(&request))
        return SayInsteadOfStarting(argc, argv, information->text, information->richText, false);
    const auto& options = std::get<StartOptions>(request);
    if (options.zoom)
        ZoomTo(*options.zoom);

    auto program = std::make_shared<Program>();
    program->application = StartApplication(argc, argv);
    SpeakGerman();
    // Before any window exists: what assistive technology is first told of one stays.
    InstallAccessibleInterfaces();
    QApplication::setOrganizationName(QStringLiteral("kepler"));
    QApplication::setApplicationName(QStringLiteral("kepler"));
    QApplication::setApplicationDisplayName(QStringLiteral("Keplersche Gesetze"));
    QApplication::setDesktopFileName(QStringLiteral("de.keplersche_gesetze.Kepler"));
    QApplication::setWindowIcon(ApplicationIcon());
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (options.screen && *options.screen > screens.size())
        return Refuse(argc, argv, RefuseScreen(*options.screen, int(screens.size())));

    TForm1& Form1 = program->Form1.emplace(FormServices { program->errorBox, program->counter });
    OpenPrepared(Form1, options, options.screen ? screens[*options.screen - 1] : nullptr);
    return RunEventLoop(std::move(program));
}
