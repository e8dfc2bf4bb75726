#pragma once

#include "form_fixture.h"
#include "platform/spin_edit.h"
#include "ui/picture_actions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTemporaryDir>

// The window with a lesson's picture on screen, and a folder to save it in.
class PictureTest : public FormTest {
protected:
    // The second law at e = 80 %, after a revolution: both sectors recorded.
    void PrepareLesson() {
        form->RadioButton2->setChecked(true);
        form->SpinEdit1->SetValue(80);
        for (int tick = 0; tick < 400; ++tick)
            form->Timer1Timer();
    }
    static QImage Plain(QImage image) {
        image = image.convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        return image;
    }
    // Whether the platform's clipboard holds what is put on it: a headless Wayland compositor
    // has no seat, and no clipboard without one.
    static bool ClipboardHolds() {
        QGuiApplication::clipboard()->setText("probe");
        return QGuiApplication::clipboard()->text() == "probe";
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
};
