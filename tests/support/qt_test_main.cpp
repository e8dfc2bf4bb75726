// Runs GoogleTest inside a QApplication on the offscreen platform, with a 1280 × 1024 screen at
// 96 dots per inch and no window frames, unless QT_QPA_PLATFORM says otherwise.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KEPLER_OFFSCREEN_CONFIG);
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Keplersche Gesetze"));
    return RUN_ALL_TESTS();
}
