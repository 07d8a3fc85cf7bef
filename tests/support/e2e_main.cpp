#include <QApplication>
#include <gtest/gtest.h>

// End-to-end programs drive the real binary on the test's X display; an
// application object of their own serves QProcess and the few tests that
// put a window or a grab on that display themselves.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
