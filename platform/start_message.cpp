#include "platform/start_message.h"

#include "platform/application_start.h"

#include <QMessageBox>
#include <cstdio>

namespace {

constexpr int kRefused = 2;

} // namespace

int SayInsteadOfStarting(int& argc, char** argv, const QString& text, bool refusal) {
#ifdef Q_OS_WIN
    const auto application = StartApplication(argc, argv);
    QMessageBox box(refusal ? QMessageBox::Warning : QMessageBox::Information,
        QStringLiteral("Keplersche Gesetze"), text.trimmed(), QMessageBox::Ok);
    // The help's columns line up only in a fixed-width font.
    if (!refusal)
        box.setStyleSheet(QStringLiteral("QLabel { font-family: Consolas, monospace; }"));
    box.exec();
#else
    (void)argc;
    (void)argv;
    const QByteArray bytes = (refusal ? text + u'\n' : text).toLocal8Bit();
    std::FILE* stream = refusal ? stderr : stdout;
    std::fputs(bytes.constData(), stream);
    std::fflush(stream);
#endif
    return refusal ? kRefused : 0;
}
