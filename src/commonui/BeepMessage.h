#pragma once

#include <QString>

class QWidget;

enum class MessageKind
{
    Information,
    Confirmation
};
enum class MessageButtons
{
    Ok,
    YesNo
};
enum class MessageResult
{
    Ok,
    Yes,
    No
};
enum class BeepSound
{
    None,
    Information,
    Question
};

// Sounds the beep, shows a modal message box and returns the button pressed.
MessageResult beepMessage(const QString& text, MessageKind kind, MessageButtons buttons,
                          BeepSound sound, QWidget* parent = nullptr);
