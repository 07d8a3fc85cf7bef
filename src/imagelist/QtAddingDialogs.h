/*
 * Declares the AddingDialogs implementation that asks the user through actual windows, with a
 * parent widget it does not own.
 */
#pragma once

#include "imagelist/AddingDialogs.h"

class QWidget;

// The real dialogs, modal to parent.
class QtAddingDialogs : public AddingDialogs
{
public:
    explicit QtAddingDialogs(QWidget* parent) : m_parent(parent) {}

    QStringList runOpenFilesDialog(const QString& filter) override;
    QString browseForFolder(const QString& title, const QString& initialFolder) override;

private:
    QWidget* m_parent;
};
