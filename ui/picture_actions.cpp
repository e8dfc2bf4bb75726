#include "ui/picture_actions.h"

#include "platform/paint_box.h"
#include "ui/error_report.h"
#include "ui/picture_file.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QShortcut>
#include <QStandardPaths>
#include <exception>
#include <utility>

namespace {

const QString kPngFilter = QStringLiteral("PNG-Bild (*.png)");
const QString kSvgFilter = QStringLiteral("SVG-Grafik (*.svg)");

bool IsSvg(const QString& path) {
    return path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
}

QString PicturesFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QDir(pictures).exists() ? pictures : QDir::homePath();
}

} // namespace

PictureActions::PictureActions(
    QWidget& window, TPaintBox& area, std::function<QString()> name, ErrorReport& errors)
    : QObject(&window)
    , window_(window)
    , area_(area)
    , name_(std::move(name))
    , errors_(errors)
    , menu_(new QMenu(&window)) {
    QAction* copy = menu_->addAction(QStringLiteral("Bild kopieren"), this, &PictureActions::Copy);
    QAction* save
        = menu_->addAction(QStringLiteral("Bild speichern …"), this, &PictureActions::Save);
    // Their keys work wherever the focus is in the window.
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    save->setShortcut(QKeySequence::Save);
    for (QAction* action : { copy, save }) {
        action->setShortcutContext(Qt::WindowShortcut);
        window_.addAction(action);
    }
    for (const QKeySequence& keys :
        { QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10) })
        connect(new QShortcut(keys, &window_), &QShortcut::activated, this,
            &PictureActions::OpenMenuFromKeyboard);

    area_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&area_, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { menu_->popup(area_.mapToGlobal(at)); });
}

void PictureActions::OpenMenuFromKeyboard() {
    menu_->popup(area_.mapToGlobal(area_.rect().center()));
}

QString PictureActions::SuggestedName(const QString& suffix) const {
    return QStringLiteral("%1.%2").arg(name_(), suffix);
}

std::optional<PictureActions::Snapshot> PictureActions::Take() {
    const DisplayList* calls = area_.ShownFrame();
    if (calls == nullptr)
        return std::nullopt;
    try {
        return Snapshot { area_.Picture(), *calls, area_.FrameSize(), name_() };
    } catch (const std::exception& failure) {
        errors_.Report(QString::fromLocal8Bit(failure.what()));
    }
    return std::nullopt;
}

void PictureActions::Copy() {
    if (std::optional<Snapshot> snapshot = Take())
        QGuiApplication::clipboard()->setImage(snapshot->picture);
}

void PictureActions::Save() {
    if (dialog_) {
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    std::optional<Snapshot> snapshot = Take();
    if (!snapshot)
        return;
    auto* dialog = new QFileDialog(&window_, QStringLiteral("Bild speichern"), PicturesFolder());
    dialog_ = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilters({ kPngFilter, kSvgFilter });
    dialog->setDefaultSuffix(QStringLiteral("png"));
    dialog->selectFile(SuggestedName(QStringLiteral("png")));
    connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
        dialog->setDefaultSuffix(
            filter == kSvgFilter ? QStringLiteral("svg") : QStringLiteral("png"));
    });
    // The picture is the frame on screen when the teacher asked for it; the animation goes on
    // while the dialog is open.
    connect(dialog, &QFileDialog::fileSelected, this,
        [this, snapshot = std::move(*snapshot)](const QString& path) { Write(snapshot, path); });
    dialog->open();
}

void PictureActions::SaveTo(const QString& path) {
    if (std::optional<Snapshot> snapshot = Take())
        Write(*snapshot, path);
}

void PictureActions::Write(const Snapshot& snapshot, const QString& path) {
    QByteArray bytes;
    try {
        bytes = IsSvg(path) ? SvgOf(snapshot.calls, snapshot.size, area_.Background(),
                    QStringLiteral("Keplersche Gesetze: %1").arg(snapshot.name))
                            : PngOf(snapshot.picture);
    } catch (const std::exception& failure) {
        errors_.Report(QString::fromLocal8Bit(failure.what()));
        return;
    }
    if (const std::optional<QString> failure = WritePicture(path, bytes))
        errors_.Report(*failure);
}
