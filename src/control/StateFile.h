#pragma once

#include "control/ChangeHook.h"

#include <QProcessEnvironment>
#include <QString>
#include <vector>

// "$XDG_STATE_HOME/zintara/current": what each monitor shows, for tools
// that watch files. One line per monitor, "NAME<TAB>PATH", replaced whole
// after each change so that a reader never sees half of it. A tab, a line
// break or a backslash inside a name or path is written as \t, \n or \\.
namespace StateFile {

// $XDG_STATE_HOME, or ~/.local/state where it is unset or not absolute.
QString defaultPath(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// The file's bytes for what the monitors show (their originals).
QByteArray contents(const std::vector<ShownPicture>& shown);

// Makes the folder when it is missing. Throws ZintaraError.
void write(const QString& path, const std::vector<ShownPicture>& shown);

} // namespace StateFile
