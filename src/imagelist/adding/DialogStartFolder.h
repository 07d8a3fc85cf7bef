#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Where the file dialogs of adding ("Add file...", "Add folder...") open:
// the folder used last in this run of the program while it is there, else
// the user's pictures folder, else the home folder; never where the program
// was started from, where a dialog without a folder would open.
class DialogStartFolder
{
public:
    // picturesFolder: the user's pictures folder, asked each time, as the
    // user may make it meanwhile.
    explicit DialogStartFolder(std::function<QString()> picturesFolder);

    QString folder() const;
    // The folder last used: one chosen in the folder browser, or that of
    // the first file chosen in the file dialog. Empty at start.
    const QString& lastUsed() const { return m_lastUsed; }
    void folderChosen(const QString& folder);
    void filesChosen(const QStringList& files);

private:
    std::function<QString()> m_picturesFolder;
    QString m_lastUsed;
};
