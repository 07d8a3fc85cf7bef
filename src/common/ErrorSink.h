#pragma once

#include <QString>
#include <functional>

// Where the failure of a command goes to be seen. In the program it is the
// error box (commonui's ErrorBox); tests record what would be shown. Parts
// that run commands are handed one, so that every failure takes one road.
class ErrorSink
{
public:
    virtual ~ErrorSink() = default;
    // Shows text as the failure of a command; returns once it was seen, or
    // at once where nobody can see it.
    virtual void showError(const QString& text) = 0;
    // Runs command; what it raises is shown here. True when it raised
    // nothing.
    bool run(const std::function<void()>& command);
};

// Writes each text to the log (standard error): for programs without a
// window, such as the benchmarks.
class ErrorLog : public ErrorSink
{
public:
    void showError(const QString& text) override;
};
