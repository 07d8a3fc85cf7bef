#include "platform/CommandRunner.h"
#include "platform/SessionEndWatcher.h"

#include <QElapsedTimer>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

// A desktop command that hangs must not hold a logout for its whole time-out.
TEST(ProcessRunner, AnEndingSignalEndsTheWaitForAChild)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        SessionEndWatcher watcher;
        std::thread sender([signal] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ::kill(::getpid(), signal);
        });
        QElapsedTimer clock;
        clock.start();
        ProcessRunner runner(20000);
        const int status = runner.run("sleep", {"20"});
        const qint64 took = clock.elapsed();
        sender.join();
        EXPECT_EQ(status, -1);
        EXPECT_LT(took, 5000);
        EXPECT_TRUE(SessionEndWatcher::endRequested());
    }
    EXPECT_FALSE(SessionEndWatcher::endRequested());
}

// Without a signal the wait is the child's, in steps or not.
TEST(ProcessRunner, ChildrenAreWaitedForToTheirEnd)
{
    const struct
    {
        const char* name;
        QString program;
        QStringList arguments;
        int timeout;
        int status;
        QString output;
    } cases[] = {
        {"ends at once", "sh", {"-c", "echo out; exit 3"}, 5000, 3, "out\n"},
        {"outlasts one step", "sh", {"-c", "sleep 0.35; echo late"}, 5000, 0, "late\n"},
        {"not there", "/nonexistent/program", {}, 5000, -1, ""},
        {"past its time-out", "sleep", {"5"}, 300, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessRunner runner(c.timeout);
        QString output;
        EXPECT_EQ(runner.run(c.program, c.arguments, &output), c.status);
        EXPECT_EQ(output, c.output);
    }
}
