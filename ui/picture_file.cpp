#include "ui/picture_file.h"

#include "raster/svg_canvas.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

namespace {

constexpr int kLogicalDpi = 96;
constexpr int kJpegQuality = 95;
constexpr qreal kInchesPerMetre = 1 / 0.0254;

QString WhatFailed(QFileDevice::FileError error) {
    switch (error) {
    case QFileDevice::OpenError:
        return QStringLiteral("Die Datei lässt sich dort nicht anlegen");
    case QFileDevice::ResourceError:
        return QStringLiteral("Es ist kein Platz mehr für sie");
    case QFileDevice::RenameError:
        return QStringLiteral("Die Datei lässt sich nicht ersetzen");
    default:
        return QStringLiteral("Beim Schreiben ging etwas schief");
    }
}

QString Refused(const QString& path, const QString& what, const QString& reason) {
    return QStringLiteral("Das Bild konnte nicht als „%1“ gespeichert werden: %2 (%3)")
        .arg(QDir::toNativeSeparators(path), what, reason);
}

// Why a file could not be made there, in the program's own words where the folder says it; the
// system's own text (in its language, often English) only where it does not.
QString WhyNotThere(const QString& path, const QString& systemText) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists())
        return QStringLiteral("den Ordner „%1“ gibt es nicht")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("„%1“ ist eine Datei, kein Ordner")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    if (QFileInfo(path).isDir())
        return QStringLiteral("dort liegt ein Ordner dieses Namens");
    if (!folder.isWritable())
        return QStringLiteral("in den Ordner darf das Programm nicht schreiben");
    return systemText;
}

} // namespace

std::optional<PictureFormat> FormatOfName(const QString& path) {
    const QString ending = QFileInfo(path).suffix().toLower();
    if (ending == QLatin1String("png"))
        return PictureFormat::Png;
    if (ending == QLatin1String("jpg") || ending == QLatin1String("jpeg"))
        return PictureFormat::Jpeg;
    if (ending == QLatin1String("svg"))
        return PictureFormat::Svg;
    return std::nullopt;
}

QByteArray ImageBytesOf(const QImage& picture, PictureFormat format) {
    QImage marked = picture;
    const int dotsPerMetre
        = static_cast<int>(std::lround(picture.devicePixelRatio() * kLogicalDpi * kInchesPerMetre));
    marked.setDotsPerMeterX(dotsPerMetre);
    marked.setDotsPerMeterY(dotsPerMetre);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A JPEG of lines and hatches shows its blocks below the highest quality.
    const bool saved = format == PictureFormat::Jpeg ? marked.save(&buffer, "JPEG", kJpegQuality)
                                                     : marked.save(&buffer, "PNG");
    return saved ? bytes : QByteArray();
}

QString NotEncoded(const QString& path, PictureFormat format) {
    return Refused(path, QStringLiteral("Das Format lässt sich hier nicht schreiben"),
        format == PictureFormat::Jpeg ? QStringLiteral("JPEG") : QStringLiteral("PNG"));
}

QByteArray SvgOf(const DisplayList& frame, QSize size, Rgb background, const QString& title) {
    SvgCanvas canvas;
    frame.Replay(canvas);
    return canvas.Document(size, background, title);
}

std::optional<QString> WritePicture(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered, so that a write the system cuts short (a full disk, a file size limit) is
    // seen as one: through the buffer, the short write at commit() passes as success and a
    // file cut short replaces the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Refused(
            path, WhatFailed(QFileDevice::OpenError), WhyNotThere(path, file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        // Short of room: the disc is full, or the file larger than the system lets it be.
        const QString reason = QStringLiteral("der Datenträger ist voll, nur ein Teil wurde "
                                              "geschrieben");
        file.cancelWriting();
        return Refused(path, WhatFailed(QFileDevice::ResourceError), reason);
    }
    if (!file.commit())
        return Refused(path, WhatFailed(file.error()), file.errorString());
    return std::nullopt;
}
