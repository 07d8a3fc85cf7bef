#pragma once

#include "app/TrayClickResolver.h"

#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

class MainActions;
class TKApplicationOption;

// The notification-area icon: its menu, and the configured choices for a
// click and a double click with the left button, each the trigger of an
// action.
class TrayController : public QObject
{
    Q_OBJECT
public:
    TrayController(QSystemTrayIcon& icon, MainActions& actions, const TKApplicationOption& options,
                   QObject* parent = nullptr);

    // Runs choice 0 to 6 of the click settings; other values do nothing.
    void runChoice(int choice);
    void JvTrayIconClick();
    void JvTrayIconDblClick();

    TrayClickResolver& resolver() { return m_resolver; }

private:
    void activated(QSystemTrayIcon::ActivationReason reason);

    MainActions& m_actions;
    const TKApplicationOption& m_options;
    QTimer m_holdTimer;
    TrayClickResolver m_resolver;
};
