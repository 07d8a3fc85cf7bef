#include "commonui/BrowseForFolder.h"

#include <QFileDialog>

QString browseForFolder(QWidget* owner, const QString& title, const QString& initialFolder)
{
    // Only local folders come back, so every answer has a file-system path.
    return QFileDialog::getExistingDirectory(owner, title, initialFolder,
                                             QFileDialog::ShowDirsOnly);
}
