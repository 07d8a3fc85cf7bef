#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class QMenu;
class QWidget;
class PluginModule;
class PluginRegistry;

// Replaces registry with one that loads programFolder + "plugin/" in the
// background, so that a module slow to load holds nothing up; whoever asks
// the registry meanwhile waits for it. Once loaded, from the event loop, its
// plug-ins are listed in aboutEffectMenu, one item per plug-in whose click
// shows showPluginInfo, and the modules left out are named in one box over
// messageParent, each with the reason. With a data folder (ending in "/")
// the modules whose load crashed or hung are remembered there and not tried
// again until their file changes.
void initPluginManager(std::unique_ptr<PluginRegistry>& registry, int32_t libraryVersion,
                       const QString& programFolder, QMenu* aboutEffectMenu,
                       QWidget* messageParent, const QString& dataFolder = QString());

// Empties the menu before the registry goes, so that no item outlives its plug-in.
void freePluginManager(std::unique_ptr<PluginRegistry>& registry, QMenu* aboutEffectMenu);

// The text of the box that names the modules a load left out.
QString skippedModulesText(const PluginRegistry& registry);

// Shows the plug-in's "About effect" text in an information box.
void showPluginInfo(const PluginModule& plugin, QWidget* parent);
