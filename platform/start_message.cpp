#include "platform/start_message.h"

#include "platform/application_start.h"
#ifdef Q_OS_WASM
#include "platform/web_page.h"

#include <emscripten/val.h>
#endif

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRefused = 2;
#if defined(Q_OS_WIN)
// Wide enough for the box's title, "Keplersche Gesetze", to fit its title bar.
constexpr int kBoxMinimumWidth = 320;
#elif !defined(Q_OS_WASM)
constexpr int kNotWritten = 1;
#endif

} // namespace

std::optional<QString> PageAddressQuery() {
#ifdef Q_OS_WASM
    return QString::fromStdString(emscripten::val::global("location")["search"].as<std::string>());
#else
    return std::nullopt;
#endif
}

QStringList ProgramArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
#ifdef Q_OS_WIN
    for (QString& argument : arguments)
        if (argument == QLatin1String("/?"))
            argument = QStringLiteral("--help");
#endif
    return arguments;
}

int SayInsteadOfStarting(
    int& argc, char** argv, const QString& text, const QString& richText, bool refusal) {
#ifdef Q_OS_WIN
    (void)text;
    std::unique_ptr<QApplication> application;
    if (QApplication::instance() == nullptr)
        application = StartApplication(argc, argv);
    QMessageBox box(refusal ? QMessageBox::Warning : QMessageBox::Information,
        QStringLiteral("Keplersche Gesetze"), richText, QMessageBox::Ok);
    box.setTextFormat(Qt::RichText);
    box.setStyleSheet(QStringLiteral("QLabel { min-width: %1px; }").arg(kBoxMinimumWidth));
    box.exec();
    return refusal ? kRefused : 0;
#elif defined(Q_OS_WASM)
    // The page's address asked for it: the page says it where the window would be.
    (void)argc;
    (void)argv;
    (void)richText;
    ShowOnPage(text);
    return refusal ? kRefused : 0;
#else
    (void)argc;
    (void)argv;
    (void)richText;
    const QByteArray bytes = (refusal ? text + u'\n' : text).toLocal8Bit();
    std::FILE* stream = refusal ? stderr : stdout;
    // The help or version asked for and not written (a full disk, a closed pipe) was not given.
    const bool written = std::fputs(bytes.constData(), stream) >= 0 && std::fflush(stream) == 0;
    if (refusal)
        return kRefused;
    if (!written) {
        std::fputs("kepler: konnte nicht schreiben / could not write\n", stderr);
        return kNotWritten;
    }
    return 0;
#endif
}
