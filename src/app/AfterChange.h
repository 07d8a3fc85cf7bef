#pragma once

#include "control/ChangeHook.h"

#include <QString>
#include <vector>

class WallpaperChanger;

// What follows each change of the wallpaper, with a window or without one:
// the state file written and the "Run after each change" program started
// for each monitor. Both the running window and "-2" say here that a change
// was shown, so that a tool watching either sees the same.
class AfterChange
{
public:
    // statePath: the state file; empty writes none. tell: where a failure
    // nobody waits for is told.
    AfterChange(QString statePath, ChangeHook::Tell tell,
                ChangeHook::Launch launch = ChangeHook::detached());

    // What each monitor shows since the changer's last change.
    static std::vector<ShownPicture> shownBy(const WallpaperChanger& changer);

    // After a change was shown. command: the "Run after each change"
    // setting. A state file that cannot be written is told once, and again
    // only after one was written.
    void changed(const std::vector<ShownPicture>& shown, const QString& command);

private:
    QString m_statePath;
    ChangeHook::Tell m_tell;
    ChangeHook m_hook;
    bool m_stateFailureTold = false;
};
