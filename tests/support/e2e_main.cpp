#include <QCoreApplication>
#include <gtest/gtest.h>

// End-to-end programs drive the real binary; they need an event loop of
// their own only for QProcess.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
