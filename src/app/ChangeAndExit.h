#pragma once

#include "settings/StartSettings.h"

#include <QString>
#include <functional>
#include <memory>

class DesktopLayer;

// "-2": the wallpaper changed once and the program ended, without a window.
// The steps and their files are a window's start: the data folder made, the
// settings and the list read (a damaged list kept aside), one change in the
// settings' direction, the settings saved with the position it reached.
// No widget is made but the message boxes that tell of errors, as the
// window's start shows them. The plug-ins are loaded only for rows with an
// effect, while their pictures are decoded. A change that was shown is
// followed as the window's are: the state file at statePath written (none
// when it is empty) and the "Run after each change" program started,
// detached, so that "-2" ends without waiting for it; their failures are
// told on standard error and fail no change.
//
// An empty list is a failed change told on standard error, without a box.
// Returns the exit status: 1 when the change failed, or when the data
// folder could not be made or the settings not saved, each told in the
// error box; 0 otherwise.
using DesktopMaker = std::function<std::unique_ptr<DesktopLayer>(const QString& dataFolder)>;
int changeAndExit(const StartSettings::Folders& folders, const DesktopMaker& makeDesktop = {},
                  const QString& statePath = {});
