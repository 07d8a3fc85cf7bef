#pragma once

#include "imagelist/adding/AddingDialogs.h"

class QWidget;

// The real dialogs, modal to parent.
class QtAddingDialogs : public AddingDialogs
{
public:
    explicit QtAddingDialogs(QWidget* parent) : m_parent(parent) {}

    QStringList runOpenFilesDialog(const QString& filter, const QString& initialFolder) override;
    QString browseForFolder(const QString& title, const QString& initialFolder) override;
    void notify(const QString& text) override;

    // "All (*.bmp;*.jpg)|*.bmp;*.jpg|JPEG|*.jpg" becomes
    // "All (*.bmp *.jpg);;JPEG (*.jpg)": Qt reads the patterns from the
    // parentheses, separated by spaces.
    static QString qtFilter(const QString& filter);

private:
    QWidget* m_parent;
};
