// Qt's own texts are German on every system language (the tests run under LANG=C,
// en_US.UTF-8 and de_DE.UTF-8): found in class, the file dialog, its question before a file is
// replaced and a text field's menu were English, and the picture's menu said "Ctrl+Shift+C".
#include "platform/german_texts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

class GermanTexts : public testing::Test {
protected:
    static void SetUpTestSuite() { SpeakGerman(); }

    static QStringList TextsOf(const QList<QAction*>& actions) {
        QStringList texts;
        for (const QAction* action : actions)
            texts << action->text();
        return texts;
    }
};

TEST_F(GermanTexts, KeysAreNamedAsGermanKeyboardsName) {
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C).toString(QKeySequence::NativeText),
        QString::fromUtf8("Strg+Umschalt+C"));
}

TEST_F(GermanTexts, ATextFieldsMenuIsGerman) {
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    const QString texts = TextsOf(menu->actions()).join(u'|');
    for (const char* german : { "&Rückgängig", "&Ausschneiden", "Einf&ügen", "Alles auswählen" })
        EXPECT_TRUE(texts.contains(QString::fromUtf8(german))) << qPrintable(texts);
}

TEST_F(GermanTexts, TheSaveDialogAndItsQuestionAreGerman) {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        texts << button->text();
    for (const char* german : { "Suchen in:", "Datei&name:", "S&peichern", "Abbrechen" })
        EXPECT_TRUE(texts.contains(QString::fromUtf8(german))) << qPrintable(texts.join(u'|'));
    EXPECT_TRUE(
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .startsWith(QString::fromUtf8("Die Datei %1 existiert bereits.")));
}

} // namespace
