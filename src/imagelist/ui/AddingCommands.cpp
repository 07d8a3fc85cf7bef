#include "imagelist/ui/AddingCommands.h"

#include "common/FileOperations.h"
#include "graphics/PictureFormat.h"
#include "imagelist/adding/AddingDialogs.h"
#include "imagelist/adding/AddingRun.h"
#include "imagelist/adding/FileLook.h"
#include "imagelist/ui/ListRepaintSuspender.h"
#include "imagelist/ui/ProcessingProgressDialog.h"
#include "imagelist/ui/SearchProgressDialog.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <functional>

namespace {

void processMessages()
{
    QCoreApplication::processEvents();
}

// Runs its work when the scope is left, also by an exception.
template <typename F> class AtScopeExit
{
public:
    explicit AtScopeExit(F work) : m_work(std::move(work)) {}
    ~AtScopeExit() { m_work(); }
    AtScopeExit(const AtScopeExit&) = delete;
    AtScopeExit& operator=(const AtScopeExit&) = delete;

private:
    F m_work;
};

// Spaces and control characters at both ends go.
QString trimmedPath(const QString& path)
{
    qsizetype first = 0;
    qsizetype last = path.size();
    while (first < last && path[first].unicode() <= 0x20)
        ++first;
    while (last > first && path[last - 1].unicode() <= 0x20)
        --last;
    return path.mid(first, last - first);
}

} // namespace

AddingCommands::AddingCommands(Parts parts)
    : m_parts(std::move(parts)), m_startFolder(m_parts.picturesFolder)
{}

AddingCommands::~AddingCommands() = default;

QString AddingCommands::addFileFilter()
{
    // The "label|patterns|label|patterns" form the adding dialogs take.
    QStringList parts;
    for (const QString& filter : PictureFormats::nameFilters()) {
        const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
        parts << filter.left(open).trimmed()
              << filter.mid(open + 1, filter.size() - open - 2)
                     .replace(QLatin1Char(' '), QLatin1Char(';'));
    }
    return parts.join(QLatin1Char('|'));
}

void AddingCommands::runExclusively(const std::function<void()>& command)
{
    // A second command while one runs would overwrite its path list.
    if (m_busy)
        return;
    m_busy = true;
    AtScopeExit done([this] {
        m_filesToAdd.clear();
        m_folderNotices.clear();
        m_busy = false;
    });
    m_filesToAdd.clear();
    m_folderNotices.clear();
    command();
}

void AddingCommands::onAddFileTriggered()
{
    runExclusively([this] {
        const QStringList chosen =
            m_parts.dialogs.runOpenFilesDialog(addFileFilter(), m_startFolder.folder());
        if (chosen.isEmpty())
            return;
        m_startFolder.filesChosen(chosen);
        m_filesToAdd = chosen;
        m_cancelAdding = false;
        processAddFiles();
    });
}

void AddingCommands::onAddFolderTriggered()
{
    runExclusively([this] {
        const QString folder = m_parts.dialogs.browseForFolder(QStringLiteral("Select Folder"),
                                                               m_startFolder.folder());
        if (folder.isEmpty())
            return;
        m_startFolder.folderChosen(folder);
        m_cancelAdding = false;
        addFolder(folder);
        // Also when nothing was found: the run starts the thumbnail worker.
        if (!m_cancelAdding)
            processAddFiles();
    });
}

void AddingCommands::dropFiles(const QStringList& paths)
{
    runExclusively([this, &paths] {
        if (paths.isEmpty())
            return;
        m_cancelAdding = false;
        for (const QString& dropped : paths) {
            const QString path = trimmedPath(dropped);
            // What cannot be read as a file is searched as a folder; a
            // missing one yields nothing. A name Qt could not decode goes to
            // the run, which tells the user of it.
            if (!fileExistsNotDir(path) && !AddingRun::cannotBeOpened(path)) {
                addFolder(path);
                if (m_cancelAdding)
                    return;
            } else {
                m_filesToAdd.append(path);
            }
        }
        processAddFiles();
    });
}

void AddingCommands::addFolder(const QString& path)
{
    m_searchFolder = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    SearchProgressDialog dialog(m_cancelAdding, m_parts.window);
    dialog.setStartCallback([this, &dialog] { addFolderSearch(dialog); });
    m_onFileFound = [&dialog](const QString& found) { dialog.fileFound(found); };
    AtScopeExit forget([this] { m_onFileFound = nullptr; });
    dialog.exec();
    processMessages();
}

void AddingCommands::addFolderSearch(SearchProgressDialog& dialog)
{
    FileLookEvents events;
    events.cancel = &m_cancelAdding;
    events.onFileFound = m_onFileFound;
    events.processMessages = processMessages;
    const qsizetype before = m_filesToAdd.size();
    const bool recurse = m_parts.options.isIncludeSubFolder;
    const bool hidden = m_parts.options.isIncludeHiddenFiles;
    findFiles(m_searchFolder, addingKinds(), m_filesToAdd, recurse, hidden, dialog.counter(),
              events);
    // Nothing on top may mean everything is in subfolders: a short look
    // tells the user so instead of adding nothing without a word.
    if (!recurse && m_filesToAdd.size() == before && !m_cancelAdding) {
        FileLookEvents look;
        look.cancel = &m_cancelAdding;
        look.processMessages = processMessages;
        const PicturesBelow below =
            countPicturesBelow(m_searchFolder, addingKinds(), hidden, {}, look);
        if (below.count > 0 && !m_cancelAdding)
            m_folderNotices << picturesInSubfoldersNotice(m_searchFolder, below.count);
    }
    dialog.finish();
}

void AddingCommands::processAddFiles()
{
    ProcessingProgressDialog dialog(m_cancelAdding, m_parts.window);
    dialog.setWindowTitle(QStringLiteral("Adding File(s).."));
    dialog.setStartCallback([this, &dialog] { addFiles(dialog); });
    m_skipped.clear();
    dialog.exec();
    if (!m_skipped.isEmpty())
        m_parts.dialogs.notify(AddingRun::skippedNotice(m_skipped));
    if (!m_folderNotices.isEmpty()) {
        // One box for the whole command, however many folders it searched.
        QStringList lines = m_folderNotices.mid(0, AddingRun::kNamesShown);
        if (m_folderNotices.size() > AddingRun::kNamesShown)
            lines << QStringLiteral("... and %1 more")
                         .arg(m_folderNotices.size() - AddingRun::kNamesShown);
        m_folderNotices.clear();
        m_parts.dialogs.notify(lines.join(QLatin1Char('\n')));
    }
}

void AddingCommands::addFiles(ProcessingProgressDialog& dialog)
{
    // Whatever ends the run: repainting resumes (the suspender's scope ends
    // first), the dialog closes and the new rows get their thumbnails.
    const auto finish = [this, &dialog] {
        dialog.finish();
        if (m_parts.startThumbnailer)
            m_parts.startThumbnailer();
    };
    try {
        const ListRepaintSuspender suspended(m_parts.list);
        AddingRun::Events events;
        events.cancel = &m_cancelAdding;
        events.progress = [&dialog](int percent, const QString& label) {
            dialog.setProgress(percent, label);
        };
        events.processMessages = processMessages;
        AddingRun run(m_parts.tree, m_parts.queueThumbnail);
        AtScopeExit keep([this, &run] { m_skipped = run.skippedNames(); });
        run.run(m_filesToAdd, events);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}
