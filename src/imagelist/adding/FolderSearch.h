#pragma once

#include "imagelist/adding/WorkerHandOff.h"

#include <QObject>
#include <QString>
#include <QStringList>

// One folder searched for pictures (findFiles) on a worker thread. The
// matches arrive on the thread that owns this object, in the search's
// order, one per turn of its event loop; the folder's search ends in
// ended(), unless it was cancelled first. A folder searched without its
// subfolders that has no picture of its own is looked below as well
// (countPicturesBelow), so that the user can be told.
class FolderSearch : public QObject
{
    Q_OBJECT
public:
    explicit FolderSearch(QObject* parent = nullptr);
    // Cancels what runs and waits for the worker.
    ~FolderSearch() override;

    // folder ends in "/". A search under way is cancelled first. Throws
    // std::system_error when the worker cannot start.
    void start(const QString& folder, bool recurse, bool includeHidden);
    // Nothing more arrives after this, ended() neither.
    void cancel();

    // Every match so far.
    const QStringList& found() const { return m_found; }
    // The pictures of the subfolders of a folder with none of its own,
    // once ended() has come; 0 when it was not looked below.
    int picturesBelow() const { return m_picturesBelow; }

signals:
    // path is the count-th match.
    void fileFound(const QString& path, int count);
    // error: what stopped the search early, empty when nothing did.
    void ended(const QString& error);

private:
    struct Step
    {
        QString path;
        bool last = false;
        int picturesBelow = 0;
        QString error;
    };
    void deliver(Step step);

    QStringList m_found;
    int m_picturesBelow = 0;
    WorkerHandOff<Step> m_worker;
};
