#include <QApplication>
#include <gtest/gtest.h>

// GUI tests run offscreen (QT_QPA_PLATFORM is set by CTest) with one
// application object for the whole program.
int main(int argc, char** argv)
{
    // Also when the program is only asked for its test list, which runs
    // without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
