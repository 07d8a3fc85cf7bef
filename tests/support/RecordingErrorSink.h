#pragma once

#include "common/ErrorSink.h"

#include <QStringList>

// Keeps what would be shown, in order.
struct RecordingErrorSink : ErrorSink
{
    QStringList shown;
    void showError(const QString& text) override { shown << text; }
};
