#pragma once

#include <QString>
#include <QStringList>

// Runs a program with an argument vector, never through a shell.
class CommandRunner
{
public:
    virtual ~CommandRunner() = default;
    // The exit code, or -1 when the program could not run or timed out, or
    // when an ending signal came while it ran (it is killed then).
    // output receives standard output when given.
    virtual int run(const QString& program, const QStringList& arguments,
                    QString* output = nullptr) = 0;
};

class ProcessRunner : public CommandRunner
{
public:
    explicit ProcessRunner(int timeoutMsecs = 10000) : m_timeout(timeoutMsecs) {}
    int run(const QString& program, const QStringList& arguments,
            QString* output = nullptr) override;

private:
    int m_timeout;
};
