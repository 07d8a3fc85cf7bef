#pragma once

#include <cstdint>

// What a click or a double click on the tray icon runs. "config.ini" keeps
// these numbers (onClickTrayIcon, onDblClickTrayIcon); a number no version
// wrote runs nothing.
enum class TrayAction : uint8_t
{
    Nothing,
    Next,
    Previous,
    Random,
    Change,
    ShowManager,
    StartOrStopAutoChange
};

// What a double click on a row (or Enter) runs; kept as onDblClickList.
enum class ListDoubleClickAction : uint8_t
{
    SetWallpaper,
    FullPreview,
    ChooseEffect
};

// Which pictures the monitors show; kept as pMonitors. "Match orientation"
// (pMatchOrientation) refines the second.
enum class MonitorMode : uint8_t
{
    SamePicture,
    PicturePerMonitor
};
