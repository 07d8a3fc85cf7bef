#include "app/StartMode.h"

StartMode parseStartMode(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return StartMode::StartNormal;
    const QString a = arguments.first().toLower();
    if (a == QLatin1String("-1"))
        return StartMode::StartChange;
    if (a == QLatin1String("-2"))
        return StartMode::StartChangeExit;
    if (a == QLatin1String("-0"))
        return StartMode::StartTray;
    return StartMode::StartNormal;
}
