#pragma once

#include <QString>

// Folders of the running user and program. Folder texts end in "/".
namespace UserFolders {

// The user's documents folder; empty when the desktop cannot name one.
QString documentsFolder();

// documents + "/Zintara/", created with its parents. Throws ZintaraError
// "Could not find Documents folder location." when there is no documents
// folder, and a ZintaraError naming the path when it cannot be created.
QString ensureDataFolder(const QString& documents);

// The user's pictures folder as the desktop names it (XDG user folders),
// whether or not it exists; no "/" at its end.
QString picturesFolder();

// Folder of the running executable.
QString programFolder();

} // namespace UserFolders
