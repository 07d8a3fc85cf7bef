#include "settings/OptionsStore.h"

#include "common/ZintaraError.h"
#include "settings/Settings.h"

#include <optional>

OptionsStore::OptionsStore(Settings& options, const QString& configPath, QObject* parent)
    : QObject(parent), m_options(options), m_configPath(configPath)
{}

void OptionsStore::assign(const Settings& edited)
{
    m_options.assign(edited);
    std::optional<ZintaraError> saveError;
    try {
        m_options.saveToFile(m_configPath);
    } catch (const ZintaraError& e) {
        saveError = e;
    }
    // The settings in memory have changed whether or not the file took
    // them: hot keys and the rest must follow what the program now uses.
    emit changed();
    if (saveError)
        throw *saveError;
}
