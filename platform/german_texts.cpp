#include "platform/german_texts.h"

#include <QCoreApplication>
#include <QTranslator>

void SpeakGerman() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Built in (platform/CMakeLists.txt), from Debian's qt6-translations-l10n.
    if (translator->load(QStringLiteral(":/translations/qtbase_de.qm")))
        QCoreApplication::installTranslator(translator);
}
