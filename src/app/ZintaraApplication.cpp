#include "app/ZintaraApplication.h"

#include "common/ZintaraError.h"

#include <QMessageBox>

ZintaraApplication::ZintaraApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Zintara"));
    setApplicationVersion(QStringLiteral("2.8.3"));
    setDesktopFileName(QStringLiteral("zintara"));
}

bool ZintaraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const ZintaraError& e) {
        showError(e.message());
    } catch (const std::exception& e) {
        showError(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void ZintaraApplication::showError(const QString& message)
{
    QMessageBox::critical(activeWindow(), QStringLiteral("Zintara"), message);
}
