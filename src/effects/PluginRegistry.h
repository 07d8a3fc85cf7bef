#pragma once

#include "effects/PluginModule.h"

#include <QObject>
#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

class EffectHost;
class EffectHostSession;

// The loaded effect modules, in the order they were found. Lookups return the
// first match in that order.
//
// The modules are loaded into one effect host process of the registry's own
// (zintara-effects beside the program, started with the first module and
// ended with the registry); see PluginModule for how its failures show.
//
// A folder may be loaded in the background (a module that spins while it
// loads costs its whole time limit): every other member waits until that
// load is over, so callers see the registry either empty of it or whole.
class PluginRegistry
{
public:
    // A module of a folder that was left out, and why (the load's message).
    struct SkippedModule
    {
        QString fileName;
        QString reason;
    };

    // hostProgram: the effect host to start; empty for the one beside the
    // running program.
    explicit PluginRegistry(int32_t libraryVersion, const QString& hostProgram = QString());
    ~PluginRegistry();
    PluginRegistry(const PluginRegistry&) = delete;
    PluginRegistry& operator=(const PluginRegistry&) = delete;

    int count() const
    {
        waitLoaded();
        return int(m_items.size());
    }
    PluginModule* items(int index) const
    {
        waitLoaded();
        return m_items.at(size_t(index)).get();
    }
    // Exact, case-sensitive match of the plug-in's Name; null when none.
    PluginModule* findByName(const QString& name) const;
    // Throws ZintaraError when the module cannot be loaded; nothing is added.
    void add(const QString& path);
    void clear();
    // Loads every ordinary file of folder (ending in "/") whose name ends in
    // extension (".zfp"); modules that fail to load are left out, each
    // named in skipped(). With a failure record, a module whose load
    // brought the host down or ran past its time is kept in it and, while
    // its file stays as it was, left out at later loads without being tried.
    void loadFolder(const QString& folder, const QString& extension);
    // The record (FailedModules) the loads of folders read and keep; none
    // when empty, as at first.
    void keepFailuresIn(const QString& recordPath);
    // loadFolder on a thread of its own; returns at once. loaded runs
    // afterwards on the calling thread's event loop, unless the registry is
    // gone by then; it is queued by the time a wait for the load returns.
    void loadFolderInBackground(const QString& folder, const QString& extension,
                                std::function<void()> loaded);
    // The modules the last loadFolder left out, in the order it met them.
    const std::vector<SkippedModule>& skipped() const
    {
        waitLoaded();
        return m_skipped;
    }

    // The host process, for its time limits.
    EffectHost& effectHost();
    EffectHostSession& effectSession() { return *m_session; }

private:
    void loadFolder(const QString& folder, const QString& extension, const std::stop_token& stop);
    // Returns once no background load runs.
    void waitLoaded() const;

    int32_t m_libraryVersion;
    QString m_failureRecord;
    std::shared_ptr<EffectHostSession> m_session;
    std::vector<std::unique_ptr<PluginModule>> m_items;
    std::vector<SkippedModule> m_skipped;

    mutable std::mutex m_loadMutex;
    mutable std::condition_variable m_loadDone;
    bool m_loading = false;
    // Where the background load's loaded() runs; it goes with the registry.
    QObject m_context;
    std::jthread m_loader;
};
