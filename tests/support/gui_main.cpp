#include <QApplication>
#include <gtest/gtest.h>

// GUI tests run offscreen (QT_QPA_PLATFORM is set by CTest) with one
// application object for the whole program.
int main(int argc, char** argv)
{
    // GUI tests never need a display, whoever runs them.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
