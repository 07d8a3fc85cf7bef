#pragma once

#include <QIcon>

// The tool bar's glyphs, drawn here so that they follow no icon theme.
namespace ToolIcons {
QIcon addFile();
QIcon addFolder();
QIcon start();
QIcon stop();
QIcon options();
} // namespace ToolIcons
