#include "ui/spoken_words.h"

#include <QRegularExpression>

QString Spoken(QString text) {
    static const QRegularExpression law(QStringLiteral("(\\d)\\.Gesetz"));
    static const QRegularExpression keys(QStringLiteral("Strg\\+((?:Umschalt\\+)?)(\\S)"));
    text.replace(QStringLiteral("Exzentr."), QStringLiteral("Exzentrizität"));
    text.replace(law, QStringLiteral("\\1. Gesetz"));
    text.replace(keys, QStringLiteral("Steuerung \\1\\2"));
    return text.replace(QStringLiteral("Umschalt+"), QStringLiteral("Umschalt "));
}
