#pragma once

#include <QObject>
#include <QString>

class Settings;

// The main settings and their file, as confirmed edits reach them: the one
// place that copies a dialog's working copy in. Whoever depends on a
// setting listens to changed() and applies it, so the dialog needs to know
// none of them.
class OptionsStore : public QObject
{
    Q_OBJECT
public:
    OptionsStore(Settings& options, const QString& configPath, QObject* parent = nullptr);

    // Copies edited in (see Settings::assign), saves the file and
    // announces the change. Throws ZintaraError when the file cannot be
    // written; the new settings are in effect and announced all the same.
    void assign(const Settings& edited);

signals:
    void changed();

private:
    Settings& m_options;
    QString m_configPath;
};
