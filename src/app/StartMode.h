#pragma once

#include <QStringList>

enum class StartMode
{
    StartNormal,
    StartChange,
    StartChangeExit,
    StartTray
};

// arguments without the program name. Only exactly one argument counts.
StartMode parseStartMode(const QStringList& arguments);
