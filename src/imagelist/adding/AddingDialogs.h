#pragma once

#include <QString>
#include <QStringList>

// The questions the adding commands ask the user, so that tests can answer
// them. Filters come as "Description|pattern" pairs.
class AddingDialogs
{
public:
    virtual ~AddingDialogs() = default;
    // The files chosen (several may be), in the dialog's order, the dialog
    // opened at initialFolder; empty on cancel.
    virtual QStringList runOpenFilesDialog(const QString& filter, const QString& initialFolder) = 0;
    // browseForFolder: the folder chosen, or empty on cancel.
    virtual QString browseForFolder(const QString& title, const QString& initialFolder) = 0;
    // A box with Ok that tells the user something.
    virtual void notify(const QString& text) = 0;
};
