#include "common/ErrorSink.h"

#include "common/ErrorText.h"

#include <QtDebug>

bool ErrorSink::run(const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (...) {
        showError(currentErrorText());
        return false;
    }
}

void ErrorLog::showError(const QString& text)
{
    qWarning("%s", qPrintable(text));
}
