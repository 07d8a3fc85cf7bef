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
        QAction* Checkforupdates1;
        QAction* Website1;
        QAction* Contact1;
        QAction* Donate1;
        QAction* Checkforneweffect1;
        QAction* About1;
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
