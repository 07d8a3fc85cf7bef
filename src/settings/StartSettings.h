#pragma once

#include <QString>
#include <memory>

class Settings;

// What every start reads first, with a window or without one: the data
// folder, made when it is missing, and the settings kept in its
// "config.ini".
class StartSettings
{
public:
    // Where the program and the user's documents are; tests point these at
    // folders of their own.
    struct Folders
    {
        QString programFolder;
        QString documentsFolder;
        static Folders fromSystem();
    };

    // Makes the data folder, then reads the settings. Throws ZintaraError
    // when the data folder cannot be found or made; nothing is read then.
    explicit StartSettings(const Folders& folders);
    ~StartSettings();
    StartSettings(const StartSettings&) = delete;
    StartSettings& operator=(const StartSettings&) = delete;

    const QString& programFolder() const { return m_programFolder; }
    // Ends in "/".
    const QString& dataFolder() const { return m_dataFolder; }
    QString configPath() const { return m_dataFolder + QStringLiteral("config.ini"); }
    Settings& options() { return *m_options; }

    // Writes the settings as they are now. Throws ZintaraError when the file
    // cannot be written.
    void save() const;

private:
    QString m_programFolder;
    QString m_dataFolder;
    std::unique_ptr<Settings> m_options;
};
