#include "app/StartMode.h"

#include "common/Version.h"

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

std::optional<QString> commandLineAnswer(const QStringList& arguments)
{
    for (const QString& a : arguments) {
        if (a == QLatin1String("--version"))
            return QStringLiteral("Zintara " ZINTARA_VERSION "\n");
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            return QStringLiteral(
                "Usage: zintara [-0 | -1 | -2]\n"
                "A wallpaper manager for Linux desktops.\n"
                "\n"
                "  -0         start in the tray without showing the window\n"
                "  -1         change the wallpaper, then start in the tray\n"
                "  -2         change the wallpaper and end\n"
                "  --help     show this help and end\n"
                "  --version  show the version and end\n"
                "\n"
                "Without an option Zintara shows its window. A second start while Zintara\n"
                "runs says so and ends. The settings and lists are in ~/Documents/Zintara.\n");
    }
    return std::nullopt;
}
