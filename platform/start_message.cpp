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
#ifdef Q_OS_WIN
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#endif
#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM)
#include <unistd.h>
#endif

namespace {

constexpr int kRefused = 2;
#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM)
constexpr int kNotWritten = 1;

// Started from a desktop's menu, panel or launcher, where no one reads standard error: GLib's
// launchers name the desktop entry, startup notification gives a token (X11 or Wayland), and
// standard error is no terminal.
bool LaunchedFromDesktop() {
    const bool launched = !qEnvironmentVariableIsEmpty("GIO_LAUNCHED_DESKTOP_FILE")
        || !qEnvironmentVariableIsEmpty("DESKTOP_STARTUP_ID")
        || !qEnvironmentVariableIsEmpty("XDG_ACTIVATION_TOKEN");
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return launched && display && isatty(STDERR_FILENO) == 0;
}
#endif

#ifndef Q_OS_WASM
// Wide enough for the box's title, "Keplersche Gesetze", to fit its title bar.
constexpr int kBoxMinimumWidth = 320;

// Says it in a message box titled with the program's title, and waits for it to be closed.
void ShowInBox(int& argc, char** argv, const QString& richText, bool refusal) {
    std::unique_ptr<QApplication> application;
    if (QApplication::instance() == nullptr)
        application = StartApplication(argc, argv);
    QMessageBox box(refusal ? QMessageBox::Warning : QMessageBox::Information,
        QStringLiteral("Keplersche Gesetze"), richText, QMessageBox::Ok);
    box.setTextFormat(Qt::RichText);
    box.setStyleSheet(QStringLiteral("QLabel { min-width: %1px; }").arg(kBoxMinimumWidth));
    box.exec();
}
#endif

#ifdef Q_OS_WIN
// The help's widest, in pixels: its options' German and English words side by side.
constexpr int kHelpWidth = 1000;

// The help and the version, in a box of their own: a message box neither widens for the help's
// table nor scrolls, and on a classroom laptop's 1366 × 768 screen its OK button was off the
// screen. This one is as wide as the text needs up to kHelpWidth, and as high as it needs up to
// what the screen leaves, scrolling beyond.
void ShowInformation(int& argc, char** argv, const QString& richText) {
    std::unique_ptr<QApplication> application;
    if (QApplication::instance() == nullptr)
        application = StartApplication(argc, argv);
    QDialog box;
    box.setWindowTitle(QStringLiteral("Keplersche Gesetze"));
    auto* text = new QLabel(richText);
    text->setTextFormat(Qt::RichText);
    text->setMargin(8);
    const int width = std::clamp(text->sizeHint().width(), kBoxMinimumWidth, kHelpWidth);
    text->setWordWrap(true);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(scroll);
    layout->addWidget(buttons);
    const QMargins margins = layout->contentsMargins();
    const QRect screen = box.screen()->availableGeometry();
    // Under the box's title bar, which the screen's height must leave room for.
    constexpr int kTitleBar = 40;
    // The label's own estimate falls a few lines short of what the scroll area shows it in.
    constexpr int kSlack = 32;
    const int height = text->heightForWidth(width) + kSlack + layout->spacing()
        + buttons->sizeHint().height() + margins.top() + margins.bottom();
    box.resize(std::min(width + margins.left() + margins.right(), screen.width()),
        std::min(height, screen.height() - kTitleBar));
    box.exec();
}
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
    if (refusal)
        ShowInBox(argc, argv, richText, true);
    else
        ShowInformation(argc, argv, richText);
    return refusal ? kRefused : 0;
#elif defined(Q_OS_WASM)
    // The page's address asked for it: the page says it where the window would be.
    (void)argc;
    (void)argv;
    (void)richText;
    ShowOnPage(text);
    return refusal ? kRefused : 0;
#else
    const QByteArray bytes = (refusal ? text + u'\n' : text).toLocal8Bit();
    std::FILE* stream = refusal ? stderr : stdout;
    // The help or version asked for and not written (a full disk, a closed pipe) was not given.
    const bool written = std::fputs(bytes.constData(), stream) >= 0 && std::fflush(stream) == 0;
    if (refusal) {
        // A teacher's launcher with a slip in it would otherwise open nothing, and say why
        // where no one reads it.
        if (LaunchedFromDesktop())
            ShowInBox(argc, argv, richText, true);
        return kRefused;
    }
    if (!written) {
        std::fputs("kepler: konnte nicht schreiben / could not write\n", stderr);
        return kNotWritten;
    }
    return 0;
#endif
}
