#pragma once

#include <QString>
#include <stdexcept>

// A failure inside a command. It carries the text the user sees; the
// application's error handler shows it and the program carries on.
class ZintaraError : public std::runtime_error
{
public:
    explicit ZintaraError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};
