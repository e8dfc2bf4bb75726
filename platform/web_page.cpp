#include "platform/web_page.h"

#include <emscripten/val.h>

namespace {

// The page's element of the id (app/web/kepler.html); undefined where there is none.
emscripten::val Element(const char* id) {
    return emscripten::val::global("document")
        .call<emscripten::val>("getElementById", std::string(id));
}

void SetText(emscripten::val element, const QString& text) {
    if (!element.isNull() && !element.isUndefined())
        element.set("textContent", emscripten::val(text.toStdString()));
}

} // namespace

void TellPage(const QString& text) {
    SetText(Element("told"), text);
}

void ShowOnPage(const QString& text) {
    emscripten::val status = Element("status");
    SetText(status, text);
    if (!status.isNull() && !status.isUndefined())
        status["classList"].call<void>("add", std::string("failed"));
}

void ToggleBrowserFullScreen() {
    emscripten::val document = emscripten::val::global("document");
    if (document["fullscreenElement"].isNull())
        document["documentElement"].call<emscripten::val>("requestFullscreen");
    else
        document.call<emscripten::val>("exitFullscreen");
}

void LeaveBrowserFullScreen() {
    emscripten::val document = emscripten::val::global("document");
    if (!document["fullscreenElement"].isNull())
        document.call<emscripten::val>("exitFullscreen");
}
