#include "app/ZintaraApplication.h"

#include "common/Version.h"
#include "commonui/ErrorBox.h"

ZintaraApplication::ZintaraApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Zintara"));
    setApplicationVersion(QStringLiteral(ZINTARA_VERSION));
    setDesktopFileName(QStringLiteral("zintara"));
}

bool ZintaraApplication::notify(QObject* receiver, QEvent* event)
{
    // Handlers catch their own errors (showingErrors); this is the last
    // net for one that does not, such as an event handler of a widget.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ErrorBox::instance().showError(currentErrorText());
    }
    return false;
}
