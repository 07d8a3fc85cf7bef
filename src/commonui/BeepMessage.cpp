#include "commonui/BeepMessage.h"

#include <QApplication>
#include <QMessageBox>

MessageResult beepMessage(const QString& text, MessageKind kind, MessageButtons buttons,
                          BeepSound sound, QWidget* parent)
{
    if (sound != BeepSound::None)
        QApplication::beep();
    QMessageBox box(
        kind == MessageKind::Confirmation ? QMessageBox::Question : QMessageBox::Information,
        QApplication::applicationDisplayName(), text,
        buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
        parent);
    box.setTextFormat(Qt::PlainText);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageResult::Yes;
    case QMessageBox::No:
        return MessageResult::No;
    default:
        return MessageResult::Ok;
    }
}
