/*
 * Fills the registry of plug-ins and the "About effect" menu together and empties them together,
 * because the menu's items hold plain pointers into the registry.
 */
#include "effects/PluginMenu.h"

#include "common/BeepMessage.h"
#include "common/ErrorBox.h"
#include "effects/PluginInfoText.h"
#include "effects/TFXPlugins.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

void initPluginManager(std::unique_ptr<TFXPlugins>& registry, int32_t libraryVersion,
                       const QString& programFolder, QMenu* aboutEffectMenu, QWidget* messageParent)
{
    freePluginManager(registry, aboutEffectMenu);
    registry = std::make_unique<TFXPlugins>(libraryVersion);
    // programFolder has to end with a slash, as the folder name is appended directly.
    registry->LoadFolder(programFolder + QStringLiteral("plugin/"), QStringLiteral(".zfp"));
    if (!aboutEffectMenu)
        return;
    // Becomes null if the widget is destroyed before an item is clicked.
    const QPointer<QWidget> parent(messageParent);
    for (int i = 0; i < registry->Count(); ++i) {
        TFXPlugin* plugin = registry->Items(i);
        QAction* item = aboutEffectMenu->addAction(plugin->Name());
        // With the item itself as context, the connection ends when the item is deleted, and the
        // captured plug-in pointer goes with it.
        QObject::connect(item, &QAction::triggered, item, showingErrors([plugin, parent] {
                             GetPluginInfo(*plugin, parent.data());
                         }));
    }
}

void freePluginManager(std::unique_ptr<TFXPlugins>& registry, QMenu* aboutEffectMenu)
{
    if (aboutEffectMenu)
        aboutEffectMenu->clear();
    registry.reset();
}

void GetPluginInfo(const TFXPlugin& plugin, QWidget* parent)
{
    // The text separates its lines with carriage returns; the box breaks
    // lines at line feeds.
    QString text = PluginInfoText(plugin);
    text.replace(QChar(13), QChar(10));
    BeepMessage(text, MessageKind::Information, MessageButtons::Ok, BeepSound::Information, parent);
}
