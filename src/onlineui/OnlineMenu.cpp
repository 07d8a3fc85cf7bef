/*
 * Connects the menu's actions to the online commands and the about box. It owns the opener, the
 * dialogs and the commands, and lends the same opener to the about box.
 */
#include "onlineui/OnlineMenu.h"

#include "common/ZintaraError.h"
#include "onlineui/AboutDialog.h"
#include "platform/LinkOpener.h"

#include <QAction>
#include <QWidget>

// m_commands receives references to *m_opener and m_dialogs, so both must be declared before it:
// members are initialised in the order of declaration.
OnlineMenu::OnlineMenu(const Actions& actions, const QString& dataFolder,
                       std::unique_ptr<LinkOpener> opener, QWidget* window)
    : QObject(window), m_window(window), m_opener(std::move(opener)), m_dialogs(window),
      m_commands({dataFolder, *m_opener, m_dialogs})
{
    connectCommand(actions.checkForUpdatesAction, &OnlineCommands::checkForUpdates);
    connectCommand(actions.websiteAction, &OnlineCommands::openWebsite);
    connectCommand(actions.contactAction, &OnlineCommands::writeToAuthor);
    connectCommand(actions.donateAction, &OnlineCommands::openDonationPage);
    connectCommand(actions.checkForNewEffectsAction, &OnlineCommands::checkForNewEffects);
    connect(actions.aboutAction, &QAction::triggered, this, &OnlineMenu::showAbout);
}

OnlineMenu::~OnlineMenu() = default;

void OnlineMenu::connectCommand(QAction* action, void (OnlineCommands::*handler)())
{
    // Exceptions must not escape from a slot into Qt's event loop, so each command's errors end
    // here in a box.
    connect(action, &QAction::triggered, this, [this, handler] {
        try {
            (m_commands.*handler)();
        } catch (const ZintaraError& e) {
            m_dialogs.showError(e.message(), QString());
        } catch (const std::exception& e) {
            m_dialogs.showError(QString::fromLocal8Bit(e.what()), QString());
        }
    });
}

void OnlineMenu::showAbout()
{
    // exec() returns only once the box is closed, so it can live on the stack and borrow the
    // opener.
    AboutDialog box(m_window->windowIcon(), *m_opener, m_window);
    box.exec();
}
