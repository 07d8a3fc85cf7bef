#pragma once

#include <QString>

class QWidget;

// The folder chooser: folders only, with an edit box for typing a path,
// opened at initialFolder when one is given. Returns the chosen folder's
// path, or an empty text when the user cancels.
QString browseForFolder(QWidget* owner, const QString& title, const QString& initialFolder);
