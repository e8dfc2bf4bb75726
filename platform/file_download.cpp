#include "platform/file_download.h"

#include <QFileDialog>

bool SavesByDownload() {
#ifdef Q_OS_WASM
    return true;
#else
    return false;
#endif
}

void OfferDownload(const QByteArray& bytes, const QString& name) {
    QFileDialog::saveFileContent(bytes, name);
}
