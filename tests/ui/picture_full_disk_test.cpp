// A disk that fills while the picture is written: the process may write no more than a few
// bytes to any file (the limit of a file's size, which the kernel reports as a failed write,
// as it reports a full disk), so the picture breaks off part-way.
#include "form_fixture.h"
#include "ui/picture_actions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

namespace {

class LimitedFileSize {
public:
    explicit LimitedFileSize(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limited { bytes, before_.rlim_max };
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~LimitedFileSize() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }
    LimitedFileSize(const LimitedFileSize&) = delete;
    LimitedFileSize& operator=(const LimitedFileSize&) = delete;

private:
    rlimit before_ {};
    void (*previous_)(int) = nullptr;
};

TEST_F(FormTest, APictureCutShortByAFullDiskLeavesTheOldFileAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath("lesson.png");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the picture saved last week");
    old.close();
    {
        const LimitedFileSize limit(1024);
        form->Pictures().SaveTo(path);
    }
    Settle();
    ASSERT_EQ(errorBox.shown.size(), 1);
    EXPECT_TRUE(errorBox.shown[0].contains(QDir::toNativeSeparators(path)))
        << qPrintable(errorBox.shown[0]);
    EXPECT_TRUE(errorBox.shown[0].endsWith(
        QStringLiteral("(der Datenträger ist voll, nur ein Teil wurde geschrieben)")))
        << qPrintable(errorBox.shown[0]);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "the picture saved last week");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "lesson.png" });

    form->Pictures().SaveTo(path);
    EXPECT_EQ(QImage(path).size(), form->PaintBox1->size()) << "written once there is room";
}

} // namespace
