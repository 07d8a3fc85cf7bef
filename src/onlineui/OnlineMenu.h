#pragma once

#include "online/OnlineCommands.h"
#include "onlineui/QtOnlineDialogs.h"

#include <QObject>
#include <memory>

class LinkOpener;
class QAction;
class QWidget;

// Connects the main window's online commands to their handlers and shows
// their failures in the error box.
class OnlineMenu : public QObject
{
    Q_OBJECT
public:
    struct Actions
    {
        QAction* checkForUpdatesAction;
        QAction* websiteAction;
        QAction* contactAction;
        QAction* donateAction;
        QAction* checkForNewEffectsAction;
        QAction* aboutAction;
    };
    // window: the parent of the boxes; its icon is the about box's logo.
    OnlineMenu(const Actions& actions, const QString& dataFolder,
               std::unique_ptr<LinkOpener> opener, QWidget* window);
    ~OnlineMenu() override;

    OnlineCommands& commands() { return m_commands; }
    // Creates the about box, shows it modally and frees it.
    void showAbout();

private:
    void connectCommand(QAction* action, void (OnlineCommands::*handler)());

    QWidget* m_window;
    std::unique_ptr<LinkOpener> m_opener;
    QtOnlineDialogs m_dialogs;
    OnlineCommands m_commands;
};
