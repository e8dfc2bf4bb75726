#pragma once

#include "raster/display_list.h"
#include "ui/picture_file.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class ErrorReport;
class QAction;
class QDialog;
class QMenu;
class QWidget;
class TPaintBox;

// The picture taken along: the drawing area's context menu, which copies the frame on screen
// to the clipboard or saves it as PNG or SVG, with its keys anywhere in the window (the menu
// key and Shift+F10 open the menu). The picture is the frame shown when the teacher asks for
// it; the animation goes on meanwhile.
class PictureActions : public QObject {
    Q_OBJECT

public:
    // `name` tells what the frame on screen shows, for the suggested file name and the SVG's
    // title. Failures go to `errors`.
    PictureActions(
        QWidget& window, TPaintBox& area, std::function<QString()> name, ErrorReport& errors);

    QMenu* Menu() const { return menu_; }
    void Copy();
    // Opens the save dialog, in the folder a picture was last saved in (at first the user's
    // pictures folder) with the suggested name.
    void Save();
    // Saves the frame on screen as `path` says: as its ending asks (.png, .jpg or .jpeg, .svg),
    // else as `otherwise`.
    void SaveTo(const QString& path, PictureFormat otherwise = PictureFormat::Png);
    // The name a saved picture is suggested: what it shows, and the ending.
    QString SuggestedName(const QString& suffix) const;

private:
    struct Snapshot {
        QImage picture;
        DisplayList calls;
        QSize size;
        QString name;
    };
    // The frame on screen now; none where there is none or no memory for its picture, which is
    // reported.
    std::optional<Snapshot> Take();
    // The picture's file in the format; none where it cannot be made, which is reported,
    // naming the file at `path`.
    std::optional<QByteArray> Encode(
        const Snapshot& snapshot, PictureFormat format, const QString& path);
    void Write(const Snapshot& snapshot, const QString& path, PictureFormat otherwise);
    void OfferAsDownload(Snapshot snapshot);
    void OpenMenuFromKeyboard();

    QWidget& window_;
    TPaintBox& area_;
    std::function<QString()> name_;
    ErrorReport& errors_;
    QMenu* menu_;
    QPointer<QDialog> dialog_; // the save dialog while it is open (on a web page, the format's)
};
