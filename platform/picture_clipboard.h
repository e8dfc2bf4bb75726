#pragma once

#include <QImage>
#include <QString>
#include <functional>

// Puts the picture on the system's clipboard, then calls `copied`; where the clipboard refuses
// it (a browser may: it asks the user, or allows it only to a page it trusts), calls `failed`
// with the browser's reason instead. On a web page that is known only later, from the browser.
void CopyPicture(const QImage& picture, std::function<void()> copied,
    std::function<void(const QString& reason)> failed);
