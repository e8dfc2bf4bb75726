#include "platform/application_start.h"

#include <QByteArray>
#include <QList>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct Message {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// What Qt says while the application object is made; said on once it stands. Global, since
// Qt's message handler is a plain function, which nothing can be handed to; it lives only
// while StartApplication() runs, once in a process.
QList<Message>& Held() {
    static QList<Message> held;
    return held;
}

QString Tried() {
    QStringList tried;
    for (const char* name : { "WAYLAND_DISPLAY", "DISPLAY" }) {
        if (qEnvironmentVariableIsSet(name))
            tried
                << QStringLiteral("%1=\"%2\"").arg(QLatin1String(name), qEnvironmentVariable(name));
    }
    return tried.join(QStringLiteral(", "));
}

[[noreturn]] void Say(const QString& german, const QString& english) {
    const QString text = QStringLiteral("kepler: %1 Keplersche Gesetze braucht einen Bildschirm.\n"
                                        "kepler: %2 Keplersche Gesetze needs a screen.\n")
                             .arg(german, english);
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Qt is half made: nothing of it may run its destructors now.
    std::_Exit(1);
}

[[noreturn]] void NoDisplay() {
    const QString tried = Tried();
    Say(tried.isEmpty() ? QStringLiteral(
            "Keine Anzeige gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt).")
                        : QStringLiteral("Keine Anzeige gefunden (versucht: %1).").arg(tried),
        tried.isEmpty()
            ? QStringLiteral("No display found (neither DISPLAY nor WAYLAND_DISPLAY is set).")
            : QStringLiteral("No display found (tried %1).").arg(tried));
}

// Qt's reason, in its own words: the first thing its platform plugins said before it gave up,
// or else the first line of its giving up.
QString Reason(const QString& fatal) {
    QString reason = fatal.section(u'\n', 0, 0);
    for (const Message& message : Held()) {
        if (message.category.startsWith("qt.qpa")
            || message.text.contains(QLatin1String("display"), Qt::CaseInsensitive)) {
            reason = message.text.section(u'\n', 0, 0);
            break;
        }
    }
    reason = reason.trimmed();
    while (reason.endsWith(u'.'))
        reason.chop(1);
    return reason;
}

// A window system that does not answer at the display named, where Qt chose the platform
// itself: then the display is what is missing.
bool DisplayMissing() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return false;
    for (const Message& message : Held())
        if (message.text.contains(QLatin1String("could not connect to display"))
            || message.text.contains(QLatin1String("Failed to create wl_display")))
            return true;
    return false;
}

void WhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Qt's one fatal message while it starts is that no platform plugin could be started.
    if (type == QtFatalMsg) {
        if (DisplayMissing())
            NoDisplay();
        const QString platform = qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
            ? QStringLiteral(", QT_QPA_PLATFORM=\"%1\"")
                  .arg(qEnvironmentVariable("QT_QPA_PLATFORM"))
            : QString();
        const QString reason = Reason(text);
        Say(QStringLiteral("Qt konnte nicht starten (%1%2).").arg(reason, platform),
            QStringLiteral("Qt could not start (%1%2).").arg(reason, platform));
    }
    Held().append({ type, QByteArray(context.category), text });
}

} // namespace

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(WhileStarting);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const Message& message : std::exchange(Held(), {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    return application;
}

void ZoomTo(int percent) {
    bool set = false;
    const double desktop = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    const double factor = (set && desktop > 0 ? desktop : 1) * percent / 100;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 10));
}
