#pragma once

#include "effects/TFXPlugin.h"

#include <QString>
#include <memory>
#include <vector>

class EffectHost;
class EffectHostSession;

// The loaded effect modules, in the order they were found. Lookups return the
// first match in that order.
//
// The modules are loaded into one effect host process of the registry's own
// (zintara-effects beside the program, started with the first module and
// ended with the registry); see TFXPlugin for how its failures show.
class TFXPlugins
{
public:
    // hostProgram: the effect host to start; empty for the one beside the
    // running program.
    explicit TFXPlugins(int32_t libraryVersion, const QString& hostProgram = QString());
    ~TFXPlugins();
    TFXPlugins(const TFXPlugins&) = delete;
    TFXPlugins& operator=(const TFXPlugins&) = delete;

    int Count() const { return int(m_items.size()); }
    TFXPlugin* Items(int index) const { return m_items.at(size_t(index)).get(); }
    // Exact, case-sensitive match of the plug-in's Name; null when none.
    TFXPlugin* FindByName(const QString& name) const;
    // Throws ZintaraError when the module cannot be loaded; nothing is added.
    void Add(const QString& path);
    void Clear();
    // Loads every ordinary file of folder (ending in "/") whose name ends in
    // extension (".zfp"); modules that fail to load are left out silently.
    void LoadFolder(const QString& folder, const QString& extension);

    // The host process, for its time limits.
    EffectHost& effectHost();
    EffectHostSession& effectSession() { return *m_session; }

private:
    int32_t m_libraryVersion;
    std::shared_ptr<EffectHostSession> m_session;
    std::vector<std::unique_ptr<TFXPlugin>> m_items;
};
