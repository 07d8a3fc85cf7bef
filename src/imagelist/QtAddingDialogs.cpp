/*
 * Passes the adding commands' questions to Qt's file dialog and the folder browser, both given
 * m_parent, and returns their answers unchanged.
 */
#include "imagelist/QtAddingDialogs.h"

#include "common/BrowseForFolder.h"
#include "imagelist/QtListFileDialogs.h"

#include <QFileDialog>

QStringList QtAddingDialogs::runOpenFilesDialog(const QString& filter)
{
    return QFileDialog::getOpenFileNames(m_parent, QString(), QString(),
                                         QtListFileDialogs::qtFilter(filter));
}

QString QtAddingDialogs::browseForFolder(const QString& title, const QString& initialFolder)
{
    return BrowseForFolder(m_parent, title, initialFolder);
}
