#pragma once

#include <QHash>
#include <QString>
#include <optional>

// The effect runs whose module brought its host down or ran past its time
// limit, by the key of the run (the entry's effect and its picture), with
// the words the fault was reported in. Such a run is not made again: each
// try would cost a new host or hold the window up for the whole limit. One
// memory for the list and the preview, so that a run that faulted in one is
// not tried again in the other; the user still hears of it once.
class EffectFaults
{
public:
    bool contains(const QString& run) const { return m_runs.contains(run); }
    // told: the user has seen the message already.
    void insert(const QString& run, const QString& message, bool told)
    {
        Fault& fault = m_runs[run];
        fault.message = message;
        fault.told = fault.told || told;
    }
    // The fault's message the first time it is asked for, by whoever shows
    // it to the user; none after, and none for a run that did not fault.
    std::optional<QString> takeUntold(const QString& run)
    {
        const auto found = m_runs.find(run);
        if (found == m_runs.end() || found->told)
            return std::nullopt;
        found->told = true;
        return found->message;
    }

private:
    struct Fault
    {
        QString message;
        bool told = false;
    };
    QHash<QString, Fault> m_runs;
};
