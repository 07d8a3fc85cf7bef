#include "platform/CommandRunner.h"

#include "platform/SessionEndWatcher.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <algorithm>

namespace {

// Short enough that an ending signal (a logout, Ctrl+C) ends a wait at
// once rather than at the child's time-out.
constexpr qint64 kStepMsecs = 100;

// True once step(process) said so within msecs. finishing: a child no
// longer running has finished (it has not started, else).
bool waitInSteps(QProcess& process, int msecs, bool (QProcess::*step)(int), bool finishing)
{
    const QDeadlineTimer deadline(msecs);
    for (;;) {
        if (finishing && process.state() == QProcess::NotRunning)
            return true;
        if ((process.*step)(int(std::min(deadline.remainingTime(), kStepMsecs))))
            return true;
        if (!finishing && process.state() == QProcess::NotRunning)
            return false;
        if (deadline.hasExpired() || SessionEndWatcher::endRequested())
            return false;
    }
}

} // namespace

int ProcessRunner::run(const QString& program, const QStringList& arguments, QString* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!waitInSteps(process, m_timeout, &QProcess::waitForStarted, false) ||
        !waitInSteps(process, m_timeout, &QProcess::waitForFinished, true)) {
        process.kill();
        process.waitForFinished(1000);
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}
