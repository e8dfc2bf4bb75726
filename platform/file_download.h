#pragma once

#include <QByteArray>
#include <QString>

// Whether a file is saved by handing it to the browser as a download (on a web page, where the
// program sees no folders), rather than written where the user chooses in a file dialog.
bool SavesByDownload();

// Hands the file's bytes to the browser, which downloads them as `name` (where the system has
// no browser, a file dialog asks where to write them).
void OfferDownload(const QByteArray& bytes, const QString& name);
