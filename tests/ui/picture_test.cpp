// The picture taken along: copied and saved, it is the drawing area on screen, pixel for pixel,
// on every screen the platform has (one at 100 %, or the scaled ones); a file that cannot be
// written is reported, leaves nothing behind, and the program goes on.
#include "picture_fixture.h"
#include "platform/button.h"
#include "ui/tool_switches.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace {

TEST_F(PictureTest, CopiedAndSavedIsTheAreaOnScreenOnEveryScreen) {
    PrepareLesson();
    for (QScreen* screen : QGuiApplication::screens()) {
        form->move(screen->geometry().topLeft() + QPoint(20, 20));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->screen() == screen; }));
        form->Timer1Timer();
        Settle();
        const QImage shown = Shown();
        ASSERT_EQ(shown, Plain(ShownFrameDrawnWhole())) << "the screen shows the frame";

        if (ClipboardHolds()) {
            form->Pictures().Copy();
            const QImage copied = QGuiApplication::clipboard()->image();
            EXPECT_EQ(Plain(copied), shown) << qPrintable(screen->name());
        }

        form->Pictures().SaveTo(Path("lesson.png"));
        const QImage saved(Path("lesson.png"));
        EXPECT_EQ(Plain(saved), shown) << qPrintable(screen->name());
        EXPECT_NEAR(saved.dotsPerMeterX() * 0.0254, 96 * Ratio(), 1) << "prints at its size";
    }
    EXPECT_TRUE(errorBox.shown.isEmpty());
}

// With every tool on, the picture taken along is still the area on screen, tools and all.
TEST_F(PictureTest, WithTheToolsOnTheSavedPictureIsTheScreen) {
    form->Tools().SetOn({ true, true, true, true, true });
    PrepareLesson();
    form->Timer1Timer();
    Settle();
    const QImage shown = Shown();
    ASSERT_EQ(shown, Plain(ShownFrameDrawnWhole()));
    ASSERT_NE(shown, Plain(ExpectedFrame(80, 60, form->SpinEdit3->Value(), View::SecondLaw)))
        << "the tools are drawn";
    form->Pictures().SaveTo(Path("tools.png"));
    EXPECT_EQ(Plain(QImage(Path("tools.png"))), shown);
    form->Pictures().SaveTo(Path("tools.svg"));
    QFile svg(Path("tools.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    EXPECT_TRUE(text.contains("Perihel"));
    EXPECT_TRUE(text.contains("0,5 s"));
}

// Dragged to a screen of another scale while its frames fail (an eccentricity typed out of
// range), the area shows the last frame at the new screen's pixels, and so does the picture.
TEST_F(PictureTest, AfterAMoveWhileTheFramesFailIsTheNewScreens) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        GTEST_SKIP() << "one screen";
    PrepareLesson();
    form->SpinEdit1->Editor()->setText("150");
    Settle();
    ASSERT_FALSE(errorBox.shown.isEmpty()) << "the frames fail";
    for (QScreen* screen : screens) {
        form->move(screen->geometry().topLeft() + QPoint(20, 20));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->screen() == screen; }));
        Settle();
        static_cast<void>(QTest::qWaitFor([&] { return Shown() == ShownFrameDrawnWhole(); }, 500));
        ASSERT_EQ(Shown(), ShownFrameDrawnWhole()) << qPrintable(screen->name());
        const QImage picture = form->PaintBox1->Picture();
        EXPECT_EQ(picture.devicePixelRatio(), Ratio()) << qPrintable(screen->name());
        EXPECT_EQ(Plain(picture), Shown()) << qPrintable(screen->name());
    }
}

struct RefusedFile {
    const char* name;
    const char* path; // within the test's folder
    const char* why; // the program's own words for it, with the folder's name at %1
};

class RefusedPicture : public PictureTest, public testing::WithParamInterface<RefusedFile> { };

TEST_P(RefusedPicture, IsReportedLeavesNothingAndTheProgramGoesOn) {
    QFile blocker(Path("a-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    form->Pictures().SaveTo(Path(GetParam().path));
    Settle();
    ASSERT_EQ(errorBox.shown.size(), 1);
    const QString message = errorBox.shown[0];
    EXPECT_TRUE(message.startsWith(QString::fromUtf8("Das Bild konnte nicht als „")))
        << qPrintable(message);
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(Path(GetParam().path))))
        << qPrintable(message);
    // In German, not in the system's words, which are English in the C locale.
    const QString folder = QDir::toNativeSeparators(QFileInfo(Path(GetParam().path)).path());
    QString why = QString::fromUtf8(GetParam().why);
    if (why.contains(QLatin1String("%1")))
        why = why.arg(folder);
    EXPECT_TRUE(message.endsWith(u'(' + why + u')')) << qPrintable(message);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);

    form->Timer1Timer();
    EXPECT_EQ(Text(form->SpinEdit3), "61");
    EXPECT_EQ(Shown(), Plain(ShownFrameDrawnWhole()));
}

INSTANTIATE_TEST_SUITE_P(PictureTest, RefusedPicture,
    testing::Values(
        RefusedFile { "no_such_folder", "missing/lesson.png", "den Ordner „%1“ gibt es nicht" },
        RefusedFile {
            "a_file_for_a_folder", "a-file/lesson.svg", "„%1“ ist eine Datei, kein Ordner" },
        RefusedFile { "a_folder_of_that_name", ".", "dort liegt ein Ordner dieses Namens" }),
    [](const auto& info) { return std::string(info.param.name); });

// Found from outside: a window narrower than its panel leaves the area no width, and copying or
// saving it showed the error box with "std::bad_alloc".
TEST_F(PictureTest, AnAreaWithNoWidthHasNoPictureAndSaysSo) {
    form->resize(TForm1::kPanelWidth, 400);
    QTest::qWait(5);
    Settle();
    ASSERT_EQ(form->PaintBox1->width(), 0);
    form->Pictures().SaveTo(Path("nothing.png"));
    Settle();
    ASSERT_EQ(errorBox.shown.size(), 1);
    EXPECT_EQ(errorBox.shown.constFirst(),
        QStringLiteral("Es gibt kein Bild: Das Fenster ist zu klein für die Zeichenfläche."));
    EXPECT_FALSE(QFile::exists(Path("nothing.png")));
}

TEST_F(PictureTest, KeysWorkWhereverTheFocusIs) {
    form->SpinEdit1->Editor()->setFocus();
    if (ClipboardHolds()) {
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(
            form->SpinEdit1->Editor(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Plain(QGuiApplication::clipboard()->image()), Shown());
        EXPECT_EQ(Text(form->SpinEdit1), "60") << "the field kept its text";
    }

    using Keys = std::pair<Qt::Key, Qt::KeyboardModifiers>;
    for (const auto& [key, modifiers] :
        { Keys(Qt::Key_Menu, Qt::NoModifier), Keys(Qt::Key_F10, Qt::ShiftModifier) }) {
        QTest::keyClick(form->Button1, key, modifiers);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->Pictures().Menu()->isVisible(); }));
        form->Pictures().Menu()->close();
    }
}

// The save dialog suggests what the picture shows, and the animation goes on behind it.
TEST_F(PictureTest, SaveDialogSuggestsTheNameAndTheAnimationGoesOn) {
    PrepareLesson();
    form->Button1Click();
    QTest::keyClick(form->Button1, Qt::Key_S, Qt::ControlModifier);
    QFileDialog* dialog = form->findChild<QFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(dialog->selectedFiles().size(), 1);
    EXPECT_TRUE(dialog->selectedFiles()[0].endsWith(QString::fromUtf8("/2. Gesetz, e = 80 %.png")))
        << qPrintable(dialog->selectedFiles()[0]);
    const QString angle = Text(form->SpinEdit3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Text(form->SpinEdit3) != angle; }));

    // As the teacher types a name of their own.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(Path("chosen.png"));
    static_cast<QDialog*>(dialog)->accept();
    EXPECT_TRUE(QFile::exists(Path("chosen.png")));
    form->Button1Click();
}

TEST_F(PictureTest, TheThirdLawNamesBothEccentricities) {
    form->RadioButton3->setChecked(true);
    form->SpinEdit2->SetValue(30);
    EXPECT_EQ(form->PictureName(), QString::fromUtf8("3. Gesetz, e = 60 % und 30 %"));
}

// With the animation stopped a view chosen shows with the next frame; until then the picture is
// the frame on screen, and so are its name and its title.
TEST_F(PictureTest, NameAndTitleAreTheFrameOnScreensNotTheButtons) {
    form->RadioButton3->setChecked(true);
    EXPECT_EQ(form->PictureName(), QString::fromUtf8("1. Gesetz, e = 60 %"));
    form->Pictures().SaveTo(Path("shown.svg"));
    QFile svg(Path("shown.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        QString::fromUtf8(svg.readAll())
            .contains(QString::fromUtf8("<title>Keplersche Gesetze: 1. Gesetz, e = 60 %</title>")));
    form->Timer1Timer();
    EXPECT_EQ(form->PictureName(), QString::fromUtf8("3. Gesetz, e = 60 % und 60 %"));
}

struct Saved {
    const char* name;
    const char* file;
    PictureFormat otherwise; // the dialog's filter
    QByteArray begins; // the format's first bytes
};

class SavedPicture : public PictureTest, public testing::WithParamInterface<Saved> { };

// The ending chooses the format; another ending, or none, takes the filter's.
TEST_P(SavedPicture, TakesTheFormatItsEndingNames) {
    form->Pictures().SaveTo(Path(GetParam().file), GetParam().otherwise);
    QFile file(Path(GetParam().file));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith(GetParam().begins));
    EXPECT_TRUE(errorBox.shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(PictureTest, SavedPicture,
    testing::Values(Saved { "png", "a.png", PictureFormat::Svg, "\x89PNG" },
        Saved { "jpg", "a.jpg", PictureFormat::Png, "\xff\xd8\xff" },
        Saved { "jpeg_in_capitals", "a.JPEG", PictureFormat::Png, "\xff\xd8\xff" },
        Saved { "svg", "a.svg", PictureFormat::Png, "<?xml" },
        Saved { "another_ending", "a.gif", PictureFormat::Svg, "<?xml" },
        Saved { "no_ending", "a", PictureFormat::Jpeg, "\xff\xd8\xff" }),
    [](const auto& info) { return std::string(info.param.name); });

// The dialog opens where a picture was saved last, in this start and the next.
TEST_F(PictureTest, SaveDialogOpensInTheFolderUsedLast) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("worksheets"));
    form->Pictures().SaveTo(Path("worksheets/orbit.png"));
    Create(); // the next start
    form->Pictures().Save();
    QFileDialog* dialog = form->findChild<QFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(Path("worksheets")).canonicalPath());
    dialog->reject();
}

TEST_F(PictureTest, FullScreenOnF11AndOffOnEscOrF11) {
    for (const Qt::Key leave : { Qt::Key_Escape, Qt::Key_F11 }) {
        QTest::keyClick(form->Button1, Qt::Key_F11);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->isFullScreen(); }));
        const QRect screen = form->screen()->geometry();
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->size() == screen.size(); }));
        EXPECT_EQ(form->Panel1->geometry(),
            QRect(screen.width() - TForm1::kPanelWidth, 0, TForm1::kPanelWidth, screen.height()));
        EXPECT_EQ(
            form->PaintBox1->size(), QSize(screen.width() - TForm1::kPanelWidth, screen.height()));
        Settle();
        EXPECT_EQ(Shown(), Plain(ShownFrameDrawnWhole()));
        QTest::keyClick(form->Button1, leave);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isFullScreen(); }));
    }
    QTest::keyClick(form->Button1, Qt::Key_Escape);
    EXPECT_FALSE(form->isFullScreen()) << "Esc does nothing in a window";
}

} // namespace
