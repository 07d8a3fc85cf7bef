#include "app/HotkeyController.h"

#include "platform/GlobalHotkeys.h"
#include "platform/KeyCodes.h"
#include "settings/Settings.h"

#include <QAction>

HotkeyController::HotkeyController(GlobalHotkeys& hotkeys, std::array<QAction*, 3> actions,
                                   QObject* parent)
    : QObject(parent), m_hotkeys(hotkeys), m_actions(actions)
{
    m_keys[Next].base = QStringLiteral("Next set wallpaper");
    m_keys[Prev].base = QStringLiteral("Previous set wallpaper");
    m_keys[Random].base = QStringLiteral("Random set wallpaper");
    connect(&m_hotkeys, &GlobalHotkeys::activated, this, [this](int id) {
        if (id < 0 || id >= 3 || !m_keys[size_t(id)].active)
            return;
        // Queued: a press arrives inside the X event filter, where an error
        // could not reach the application's error handler; from the queue
        // it does.
        QMetaObject::invokeMethod(m_actions[size_t(id)], &QAction::trigger, Qt::QueuedConnection);
    });
}

QString HotkeyController::caption(const QString& base, bool active, uint16_t code, bool withWin)
{
    if (!active || code == 0)
        return base;
    return base + (withWin ? QStringLiteral(" (Win+") : QStringLiteral(" (")) +
           KeyCodes::shortCutToText(code) + QLatin1Char(')');
}

void HotkeyController::resetGlobalHotkey(const Settings& options)
{
    const struct
    {
        uint16_t code;
        bool withWin;
        bool active;
    } wanted[3] = {
        {options.HtNextSetHK, options.isHtNextSetWin, options.isHtNextSetActive},
        {options.HtPrevSetHK, options.isHtPrevSetWin, options.isHtPrevSetActive},
        {options.HtRandSetHK, options.isHtRandSetWin, options.isHtRandSetActive},
    };
    for (size_t i = 0; i < 3; ++i) {
        Key& key = m_keys[i];
        m_hotkeys.unregisterHotkey(int(i));
        key.code = wanted[i].code;
        key.withWin = wanted[i].withWin;
        // A combination another program holds leaves the hot key inactive,
        // without a message: the options dialog warns about it.
        key.active = wanted[i].active && key.code != 0 &&
                     m_hotkeys.registerHotkey(int(i), key.code, key.withWin);
        m_actions[i]->setText(caption(key.base, key.active, key.code, key.withWin));
    }
}
