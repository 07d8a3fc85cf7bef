#pragma once

#include <QString>

// What the online commands show the user. Texts may come from a server: they
// are shown as plain text. Lines end in carriage returns.
class OnlineDialogs
{
public:
    virtual ~OnlineDialogs() = default;
    // A confirmation with Yes and No; true for Yes.
    virtual bool askYesNo(const QString& text) = 0;
    // An information with OK.
    virtual void inform(const QString& text) = 0;
    // The error box of a command that failed.
    virtual void showError(const QString& text) = 0;
    // The busy cursor while the window waits for the network.
    virtual void setBusy(bool busy) = 0;
};
