#pragma once

#include "common/ErrorText.h"

#include <QString>

// Runs work on a worker thread, where nothing may escape; returns the text
// the user is to see for what it raised, empty when it raised nothing.
template <typename Work> QString workerErrorText(Work&& work) noexcept
{
    try {
        work();
        return {};
    } catch (...) {
        try {
            return currentErrorText();
        } catch (...) {
            return {};
        }
    }
}
