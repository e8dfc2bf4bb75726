#include "platform/picture_clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>

#ifdef Q_OS_WASM
#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace {

// The answer the browser gives later, for the copy it was asked for last: the browser calls
// back into the program's module, not into an object, so the answer waits here.
std::function<void()> answerCopied;
std::function<void(const QString&)> answerFailed;

void BrowserCopied() {
    if (answerCopied)
        answerCopied();
}

void BrowserRefused(std::string reason) {
    if (answerFailed)
        answerFailed(QString::fromStdString(reason));
}

} // namespace

EMSCRIPTEN_BINDINGS(kepler_clipboard) {
    emscripten::function("keplerPictureCopied", &BrowserCopied);
    emscripten::function("keplerPictureRefused", &BrowserRefused);
}

void CopyPicture(const QImage& picture, std::function<void()> copied,
    std::function<void(const QString& reason)> failed) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    answerCopied = std::move(copied);
    answerFailed = std::move(failed);
    // The page's script (app/web/kepler.html) hands the PNG to the browser's clipboard and
    // tells the program what the browser answered.
    emscripten::val::global("keplerCopyPicture")(emscripten::val(emscripten::typed_memory_view(
        std::size_t(png.size()), reinterpret_cast<const unsigned char*>(png.constData()))));
}

#else

void CopyPicture(
    const QImage& picture, std::function<void()> copied, std::function<void(const QString&)>) {
    QGuiApplication::clipboard()->setImage(picture);
    copied();
}

#endif
