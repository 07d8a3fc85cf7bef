/*
 * Shows the online commands' texts in message boxes and switches the wait cursor. The three kinds
 * of box share showBox, which blocks until the user closes it.
 */
#include "online/QtOnlineDialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons, QWidget* parent)
{
    QMessageBox box(parent);
    box.setIcon(icon);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setTextFormat(Qt::PlainText);
    // Plain text breaks at line feeds, so "A\rB" becomes two lines.
    box.setText(QString(text).replace(u'\r', u'\n'));
    box.setStandardButtons(buttons);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

bool QtOnlineDialogs::askYesNo(const QString& text)
{
    // Closing the box with Escape counts as No.
    return showBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, m_parent) ==
           QMessageBox::Yes;
}

void QtOnlineDialogs::inform(const QString& text)
{
    showBox(QMessageBox::Information, text, QMessageBox::Ok, m_parent);
}

void QtOnlineDialogs::showError(const QString& text)
{
    showBox(QMessageBox::Critical, text, QMessageBox::Ok, m_parent);
}

// Override cursors stack, so each call with true needs its own call with false.
void QtOnlineDialogs::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
