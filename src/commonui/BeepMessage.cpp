#include "commonui/BeepMessage.h"

#include "commonui/EndingBoxes.h"

#include <QApplication>
#include <QMessageBox>

MessageResult beepMessage(const QString& text, MessageKind kind, MessageButtons buttons,
                          BeepSound sound, QWidget* parent)
{
    // The program is ending: the answer is the one that changes nothing.
    if (EndingBoxes::ending())
        return buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Ok;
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
        // A question closed without an answer (Escape, a logout) is not a yes.
        return buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Ok;
    }
}
