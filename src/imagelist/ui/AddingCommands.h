#pragma once

#include "imagelist/adding/DialogStartFolder.h"
#include "platform/UserFolders.h"

#include <QString>
#include <QStringList>
#include <functional>

class AddingDialogs;
class ImageTree;
class ImageNode;
class QAbstractItemView;
class QWidget;
class Settings;
class ProcessingProgressDialog;
class SearchProgressDialog;

// "Add file...", "Add folder..." and dropped files: each collects paths in
// m_filesToAdd and hands them to an adding run under the adding dialog; a
// folder is searched first under the search dialog. Everything runs on the
// main thread, and the dialogs let pending events run after each file.
class AddingCommands
{
public:
    struct Parts
    {
        ImageTree& tree;
        // Queues a new row for a thumbnail.
        std::function<void(ImageNode* row)> queueThumbnail;
        Settings& options;
        AddingDialogs& dialogs;
        // Parent of the progress dialogs.
        QWidget* window = nullptr;
        // Not repainted during a run; may be null.
        QAbstractItemView* list = nullptr;
        // Called at the end of every adding run, cancelled or not.
        std::function<void()> startThumbnailer;
        // Where the dialogs open before one was used (DialogStartFolder).
        std::function<QString()> picturesFolder = UserFolders::picturesFolder;
    };

    explicit AddingCommands(Parts parts);
    ~AddingCommands();
    AddingCommands(const AddingCommands&) = delete;
    AddingCommands& operator=(const AddingCommands&) = delete;

    static QString addFileFilter();

    void onAddFileTriggered();
    void onAddFolderTriggered();
    // Files and folders dropped on the main window or on the list.
    void dropFiles(const QStringList& paths);

    // Searches path (and, by the settings, its sub-folders) under the search
    // dialog, appending the matches to m_filesToAdd.
    void addFolder(const QString& path);
    // The adding run over m_filesToAdd, under the adding dialog.
    void processAddFiles();

    // The folder used last in a dialog during this run of the program.
    const QString& lastFolder() const { return m_startFolder.lastUsed(); }
    bool cancelled() const { return m_cancelAdding; }

private:
    // The work of the two dialogs, started by their timers.
    void addFiles(ProcessingProgressDialog& dialog);
    void addFolderSearch(SearchProgressDialog& dialog);

    Parts m_parts;
    // Only one command at a time: a second one arriving while the first
    // lets events run is ignored.
    void runExclusively(const std::function<void()>& command);

    bool m_busy = false;
    QString m_searchFolder;

    QStringList m_filesToAdd;
    // What the last adding run left out for its names.
    QStringList m_skipped;
    // Folders searched without their subfolders that have pictures only
    // there, told after the run.
    QStringList m_folderNotices;
    bool m_cancelAdding = false;
    DialogStartFolder m_startFolder;
    std::function<void(const QString&)> m_onFileFound;
};
