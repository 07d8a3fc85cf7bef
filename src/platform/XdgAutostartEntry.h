#pragma once

#include "platform/AutostartEntry.h"

#include <QByteArray>

// The start-up entry as a desktop-entry file "Zintara.desktop" in the
// user's XDG autostart folder.
class XdgAutostartEntry : public AutostartEntry
{
public:
    // folder: where the file lives, ending in "/"; the user's autostart
    // folder unless a test gives another.
    explicit XdgAutostartEntry(const QString& folder = userFolder());

    // The generic configuration folder + "/autostart/".
    static QString userFolder();
    QString filePath() const;

    bool exists() const override;
    void write(const QString& program, const QString& startSwitch) override;
    void remove() override;

    // The whole file: Type, Name and the Exec line.
    static QByteArray fileText(const QString& program, const QString& startSwitch);
    // The Exec value as it appears in the file: the program in double
    // quotes, a space and the switch, escaped so that a desktop gets back
    // exactly these two arguments.
    static QString execValue(const QString& program, const QString& startSwitch);

private:
    QString m_folder;
};
