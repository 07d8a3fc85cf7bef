#pragma once

#include "online/OnlineDialogs.h"

#include <memory>

class QProgressDialog;
class QWidget;

// The message boxes of the online commands, modal over parent. They show
// texts as they are: markup a server sends is not rendered; carriage returns
// break lines. Details go in the box's detail area, which scrolls.
class QtOnlineDialogs : public OnlineDialogs
{
public:
    explicit QtOnlineDialogs(QWidget* parent);
    ~QtOnlineDialogs() override;
    bool askYesNo(const QString& text, const QString& details) override;
    void inform(const QString& text) override;
    void showError(const QString& text, const QString& details) override;
    // A note with Cancel, shown only when the wait lasts: a quick answer
    // does not flash a window.
    void beginWait(std::function<void()> cancel) override;
    void endWait() override;

private:
    QWidget* m_parent;
    std::unique_ptr<QProgressDialog> m_wait;
};
