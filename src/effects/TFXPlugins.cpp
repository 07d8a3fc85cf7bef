#include "effects/TFXPlugins.h"

#include "common/ZintaraError.h"
#include "effects/EffectHostSession.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

TFXPlugins::TFXPlugins(int32_t libraryVersion, const QString& hostProgram)
    : m_libraryVersion(libraryVersion),
      m_session(std::make_shared<EffectHostSession>(
          hostProgram.isEmpty() ? EffectHost::defaultProgram() : hostProgram))
{}

EffectHost& TFXPlugins::effectHost()
{
    return m_session->host();
}

TFXPlugins::~TFXPlugins()
{
    Clear();
}

TFXPlugin* TFXPlugins::FindByName(const QString& name) const
{
    for (const auto& plugin : m_items) {
        if (plugin->Name() == name)
            return plugin.get();
    }
    return nullptr;
}

void TFXPlugins::Add(const QString& path)
{
    auto plugin = std::make_unique<TFXPlugin>(m_libraryVersion, m_session);
    plugin->Load(path);
    m_items.push_back(std::move(plugin));
}

void TFXPlugins::Clear()
{
    while (!m_items.empty())
        m_items.pop_back();
}

void TFXPlugins::LoadFolder(const QString& folder, const QString& extension)
{
    Clear();
    // Hidden files and anything that is not a file (or a link to one) are
    // passed over, as are links to folders. Sorting by name keeps the
    // registry, and the menus built from it, in the same order at every start.
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (!name.endsWith(extension, Qt::CaseInsensitive) || name.startsWith(QLatin1Char('.')))
            continue;
        try {
            Add(folder + name);
        } catch (const ZintaraError&) {
            // A module that does not load is simply not offered.
        }
    }
}
