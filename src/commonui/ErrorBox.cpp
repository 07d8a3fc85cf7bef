#include "commonui/ErrorBox.h"

#include "common/ZintaraError.h"
#include "commonui/EndingBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QtDebug>
#include <new>

ErrorBox& ErrorBox::instance()
{
    static ErrorBox box;
    return box;
}

void ErrorBox::showError(const QString& text)
{
    // Nobody is left to answer it once the program is asked to end.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || EndingBoxes::ending()) {
        qWarning("%s", qPrintable(text));
        return;
    }
    try {
        // Messages carry file names and module texts: never read as markup.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Zintara"), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.exec();
    } catch (...) {
        // Too little memory left even for the box: the log keeps the text.
        qWarning("%s", qPrintable(text));
    }
}

bool runShowingErrors(const std::function<void()>& command)
{
    return ErrorBox::instance().run(command);
}
