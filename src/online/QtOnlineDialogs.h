#pragma once

#include "online/OnlineDialogs.h"

class QWidget;

// The message boxes of the online commands, modal over parent. They show
// texts as they are: markup a server sends is not rendered; carriage returns
// break lines.
class QtOnlineDialogs : public OnlineDialogs
{
public:
    explicit QtOnlineDialogs(QWidget* parent) : m_parent(parent) {}
    bool askYesNo(const QString& text) override;
    void inform(const QString& text) override;
    void showError(const QString& text) override;
    void setBusy(bool busy) override;

private:
    QWidget* m_parent;
};
