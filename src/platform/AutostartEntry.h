#pragma once

#include <QString>

// The user's start-up entry: the command the desktop runs when the user
// logs in. Failures to read, write or remove it are not reported; the
// entry then simply stays as it was.
class AutostartEntry
{
public:
    virtual ~AutostartEntry() = default;
    virtual bool exists() const = 0;
    // Runs program with the one switch ("-0", "-1" or "-2") at log-in.
    virtual void write(const QString& program, const QString& startSwitch) = 0;
    virtual void remove() = 0;
};
