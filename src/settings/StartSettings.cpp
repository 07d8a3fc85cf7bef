/*
 * Finds the program and data folders and loads the settings on construction, so an object that
 * exists has both ready.
 */
#include "settings/StartSettings.h"

#include "platform/UserFolders.h"
#include "settings/Settings.h"

StartSettings::Folders StartSettings::Folders::fromSystem()
{
    return {UserFolders::programFolder(), UserFolders::documentsFolder()};
}

StartSettings::StartSettings(const Folders& folders)
    : m_programFolder(folders.programFolder),
      m_dataFolder(UserFolders::ensureDataFolder(folders.documentsFolder)),
      m_options(std::make_unique<Settings>())
{
    // Must follow the initialisers: configPath() is built from m_dataFolder.
    m_options->loadFromFile(configPath());
}

StartSettings::~StartSettings() = default;

void StartSettings::save() const
{
    m_options->saveToFile(configPath());
}
