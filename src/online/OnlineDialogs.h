#pragma once

#include <QString>
#include <functional>

// What the online commands show the user. Texts may come from a server: they
// are shown as plain text. Lines end in carriage returns. Details, when not
// empty, go in a scrolling area of the box, so that no text makes a box
// taller than the screen.
class OnlineDialogs
{
public:
    virtual ~OnlineDialogs() = default;
    // A confirmation with Yes and No; true for Yes.
    virtual bool askYesNo(const QString& text, const QString& details) = 0;
    // An information with OK.
    virtual void inform(const QString& text) = 0;
    // The error box of a command that failed.
    virtual void showError(const QString& text, const QString& details) = 0;
    // The window waits for the network, modal over a running event loop;
    // the user may give up, which calls cancel. endWait takes it away.
    virtual void beginWait(std::function<void()> cancel) = 0;
    virtual void endWait() = 0;
};
