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

// What Qt says while the application object is made; said on once it stands.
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

[[noreturn]] void NoDisplay() {
    const QString tried = Tried();
    const QString german = tried.isEmpty()
        ? QStringLiteral("weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt")
        : QStringLiteral("versucht: %1").arg(tried);
    const QString english = tried.isEmpty()
        ? QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set")
        : QStringLiteral("tried %1").arg(tried);
    const QString text = QStringLiteral(
        "kepler: Keine Anzeige gefunden (%1). Keplersche Gesetze braucht einen Bildschirm.\n"
        "kepler: No display found (%2). Keplersche Gesetze needs a screen.\n")
                             .arg(german, english);
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Qt is half made: nothing of it may run its destructors now.
    std::_Exit(1);
}

void WhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Qt's one fatal message while it starts is that no platform plugin could be started.
    if (type == QtFatalMsg)
        NoDisplay();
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
