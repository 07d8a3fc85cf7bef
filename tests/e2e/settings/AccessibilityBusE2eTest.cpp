#include "E2e.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

// The options dialog as a screen reader's tools see it on the desktop's
// accessibility bus: the walk and the toggles are in options_over_atspi.py,
// run in a session bus of its own against the real program.
using namespace e2e;

TEST(AccessibilityBusE2e, EveryOptionsCheckBoxTogglesOverTheBusAndItsDependentsFollow)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    ASSERT_EQ(run(python, {QStringLiteral("-c"), QStringLiteral("import pyatspi")}), 0)
        << "the accessibility client is missing: install python3-pyatspi and at-spi2-core";
    const QString session = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    ASSERT_FALSE(session.isEmpty()) << "dbus-run-session is missing: install dbus";

    TempUser user;
    QProcess driver;
    driver.setProcessEnvironment(user.environment());
    driver.setProcessChannelMode(QProcess::MergedChannels);
    driver.start(session, {QStringLiteral("--"), python,
                           QStringLiteral(ZINTARA_SOURCE_DIR
                                          "/tests/e2e/settings/options_over_atspi.py"),
                           QStringLiteral(ZINTARA_BINARY_DIR "/zintara")});
    ASSERT_TRUE(driver.waitForStarted());
    const bool ended = driver.waitForFinished(120000);
    if (!ended)
        driver.kill();
    const QByteArray output = driver.readAll();
    ASSERT_TRUE(ended) << output.constData();
    EXPECT_EQ(driver.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(driver.exitCode(), 0) << output.constData();
    // The script's own findings: the dependents and every box were seen.
    EXPECT_TRUE(output.contains("ok   \"Change wallpaper on startup\" follows: enabled"))
        << output.constData();
    EXPECT_TRUE(output.contains("ok   \"Include hidden file(s)\" toggles")) << output.constData();
}
