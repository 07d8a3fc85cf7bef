#pragma once

#include "imagelist/listfile/ListFileDialogs.h"

#include <QPointer>
#include <QWidget>

// The real dialogs, modal to parent.
class QtListFileDialogs : public ListFileDialogs
{
public:
    explicit QtListFileDialogs(QWidget* parent) : m_parent(parent) {}

    std::optional<QString> runSaveDialog(const QString& filter,
                                         const QString& initialFolder) override;
    std::optional<QString> runOpenDialog(const QString& filter,
                                         const QString& initialFolder) override;
    bool confirm(const QString& question) override;
    // A box with Ok over the parent, from the event loop; one not shown
    // yet goes with the parent, or without one with these dialogs.
    void notify(const QString& text) override;

    // "Zintara List (*.zil)|*.zil" becomes "Zintara List (*.zil)".
    static QString qtFilter(const QString& filter);

private:
    QPointer<QWidget> m_parent;
    // What a notice waits with when there is no parent.
    QObject m_noParent;
};
