#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QWidget>

// Toggles a check box or radio button as a screen reader does, through the
// accessibility action that never emits clicked(); false when the widget
// offers no such action.
inline bool toggleAsAssistiveTechnology(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (!face || !face->actionInterface())
        return false;
    face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    return true;
}
