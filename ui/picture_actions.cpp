#include "ui/picture_actions.h"

#include "platform/accessibility.h"
#include "platform/file_download.h"
#include "platform/paint_box.h"
#include "platform/picture_clipboard.h"
#include "ui/error_report.h"
#include "ui/keyed_item.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <exception>
#include <utility>

namespace {

// The dialog's filters, each with the format it saves in and the ending it suggests.
struct Filter {
    const char* name;
    PictureFormat format;
    const char* ending;
};
constexpr Filter kFilters[] = {
    { "PNG-Bild (*.png)", PictureFormat::Png, "png" },
    { "SVG-Grafik (*.svg)", PictureFormat::Svg, "svg" },
    { "JPEG-Bild (*.jpg *.jpeg)", PictureFormat::Jpeg, "jpg" },
};

const Filter& FilterNamed(const QString& name) {
    for (const Filter& filter : kFilters)
        if (name == QString::fromUtf8(filter.name))
            return filter;
    return kFilters[0];
}

// Where the system keeps the program's settings (the registry on Windows, a file in the user's
// configuration folder elsewhere), under the application's organization and name.
QSettings Settings() {
    return QSettings();
}
const QString kLastFolder = QStringLiteral("pictures/lastFolder");

// The folder a picture was last saved in, where it is still there; else the user's pictures
// folder, or the home folder where there is none.
QString StartingFolder() {
    const QString last = Settings().value(kLastFolder).toString();
    if (!last.isEmpty() && QDir(last).exists())
        return last;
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
    connect(AddKeyedItem(window_, *menu_, QStringLiteral("Bild kopieren"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)),
        &QAction::triggered, this, &PictureActions::Copy);
    connect(AddKeyedItem(window_, *menu_, QStringLiteral("Bild speichern …"),
                QKeySequence(QKeySequence::Save)),
        &QAction::triggered, this, &PictureActions::Save);
    // Opening the menu moves no focus a screen reader tells of.
    connect(menu_, &QMenu::aboutToShow, this,
        [this] { Announce(&window_, QStringLiteral("Bildmenü")); });
    for (const QKeySequence& keys :
        { QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10) })
        connect(new QShortcut(keys, &window_), &QShortcut::activated, this,
            &PictureActions::OpenMenuFromKeyboard);

    area_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&area_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Opened once the press that asks for it has been handled: on a web page a menu
        // opened within the press closes again at once.
        QTimer::singleShot(0, this, [this, at] { menu_->popup(area_.mapToGlobal(at)); });
    });
}

void PictureActions::OpenMenuFromKeyboard() {
    menu_->popup(area_.mapToGlobal(area_.rect().center()));
    // Opened by a key, the menu has its first item chosen, so that the keys go on from there
    // and a screen reader reads it.
    menu_->setActiveAction(menu_->actions().constFirst());
}

QString PictureActions::SuggestedName(const QString& suffix) const {
    return QStringLiteral("%1.%2").arg(name_(), suffix);
}

std::optional<PictureActions::Snapshot> PictureActions::Take() {
    const DisplayList* calls = area_.ShownFrame();
    if (calls == nullptr)
        return std::nullopt;
    try {
        Snapshot snapshot { area_.Picture(), *calls, area_.FrameSize(), name_() };
        if (!snapshot.picture.isNull())
            return snapshot;
        errors_.Report(QStringLiteral("Es gibt kein Bild: Das Fenster ist zu klein für die "
                                      "Zeichenfläche."));
    } catch (const std::exception& failure) {
        errors_.Report(QString::fromLocal8Bit(failure.what()));
    }
    return std::nullopt;
}

void PictureActions::Copy() {
    if (std::optional<Snapshot> snapshot = Take())
        CopyPicture(
            snapshot->picture,
            [this] { Announce(&window_, QStringLiteral("Bild in der Zwischenablage")); },
            [this](const QString& reason) {
                errors_.Report(
                    QStringLiteral("Das Bild kann nicht in die Zwischenablage: %1").arg(reason));
            });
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
    if (SavesByDownload()) {
        OfferAsDownload(std::move(*snapshot));
        return;
    }
    auto* dialog = new QFileDialog(&window_, QStringLiteral("Bild speichern"), StartingFolder());
    dialog_ = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const Filter& filter : kFilters)
        filters << QString::fromUtf8(filter.name);
    dialog->setNameFilters(filters);
    dialog->setDefaultSuffix(QString::fromUtf8(kFilters[0].ending));
    dialog->selectFile(SuggestedName(QString::fromUtf8(kFilters[0].ending)));
    connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
        dialog->setDefaultSuffix(QString::fromUtf8(FilterNamed(filter).ending));
    });
    // The picture is the frame on screen when the teacher asked for it; the animation goes on
    // while the dialog is open.
    connect(dialog, &QFileDialog::fileSelected, this,
        [this, dialog, snapshot = std::move(*snapshot)](const QString& path) {
            Write(snapshot, path, FilterNamed(dialog->selectedNameFilter()).format);
        });
    dialog->open();
}

void PictureActions::SaveTo(const QString& path, PictureFormat otherwise) {
    if (std::optional<Snapshot> snapshot = Take())
        Write(*snapshot, path, otherwise);
}

// The browser downloads the picture, in the format the teacher picks from a box that waits for
// nothing (a web page cannot wait in a loop of its own); the file is named as the dialog would
// suggest.
void PictureActions::OfferAsDownload(Snapshot snapshot) {
    auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Bild speichern"),
        QStringLiteral("Das Bild wird heruntergeladen. In welchem Format?"), QMessageBox::Cancel,
        &window_);
    dialog_ = box;
    box->setAttribute(Qt::WA_DeleteOnClose);
    for (const Filter& filter : kFilters) {
        QPushButton* button = box->addButton(
            QString::fromUtf8(filter.name).section(u' ', 0, 0), QMessageBox::AcceptRole);
        connect(button, &QPushButton::clicked, this, [this, &filter, snapshot] {
            const QString name = SuggestedName(QString::fromUtf8(filter.ending));
            if (std::optional<QByteArray> bytes = Encode(snapshot, filter.format, name))
                OfferDownload(*bytes, name);
        });
    }
    box->open();
}

std::optional<QByteArray> PictureActions::Encode(
    const Snapshot& snapshot, PictureFormat format, const QString& path) {
    QByteArray bytes;
    try {
        bytes = format == PictureFormat::Svg ? SvgOf(snapshot.calls, snapshot.size,
                    area_.Background(), QStringLiteral("Keplersche Gesetze: %1").arg(snapshot.name))
                                             : ImageBytesOf(snapshot.picture, format);
    } catch (const std::exception& failure) {
        errors_.Report(QString::fromLocal8Bit(failure.what()));
        return std::nullopt;
    }
    if (bytes.isEmpty()) {
        errors_.Report(NotEncoded(path, format));
        return std::nullopt;
    }
    return bytes;
}

void PictureActions::Write(const Snapshot& snapshot, const QString& path, PictureFormat otherwise) {
    const std::optional<QByteArray> bytes
        = Encode(snapshot, FormatOfName(path).value_or(otherwise), path);
    if (!bytes)
        return;
    if (const std::optional<QString> failure = WritePicture(path, *bytes)) {
        errors_.Report(*failure);
        return;
    }
    Settings().setValue(kLastFolder, QFileInfo(path).absolutePath());
}
