#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class QMenu;
class QWidget;
class TFXPlugin;
class TFXPlugins;

// Replaces registry with one loaded from programFolder + "plugin/" and lists
// its plug-ins in aboutEffectMenu, one item per plug-in whose click shows
// GetPluginInfo. Modules that fail to load are left out without a word.
void initPluginManager(std::unique_ptr<TFXPlugins>& registry, int32_t libraryVersion,
                       const QString& programFolder, QMenu* aboutEffectMenu,
                       QWidget* messageParent);

// Empties the menu before the registry goes, so that no item outlives its plug-in.
void freePluginManager(std::unique_ptr<TFXPlugins>& registry, QMenu* aboutEffectMenu);

// Shows the plug-in's "About effect" text in an information box.
void GetPluginInfo(const TFXPlugin& plugin, QWidget* parent);
