#pragma once

#include <QApplication>

// The application's error handler: a ZintaraError (or any other exception)
// raised inside a command ends that command; the message is shown in the
// standard error box and the program carries on.
class ZintaraApplication : public QApplication
{
public:
    ZintaraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
