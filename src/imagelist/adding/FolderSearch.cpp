#include "imagelist/adding/FolderSearch.h"

#include "imagelist/adding/FileLook.h"
#include "imagelist/adding/WorkerErrors.h"

FolderSearch::FolderSearch(QObject* parent)
    : QObject(parent), m_worker(this, [this](Step step) { deliver(std::move(step)); })
{}

FolderSearch::~FolderSearch()
{
    m_worker.stop();
}

void FolderSearch::start(const QString& folder, bool recurse, bool includeHidden)
{
    m_worker.stop();
    m_found.clear();
    m_picturesBelow = 0;
    const QStringList kinds = addingKinds();
    m_worker.start([folder, recurse, includeHidden, kinds](std::stop_token stop,
                                                           const auto& post) {
        Step last;
        last.last = true;
        last.error = workerErrorText([&] {
            FileLookEvents events;
            events.stop = stop;
            int count = 0;
            events.onFileFound = [&post](const QString& path) {
                Step match;
                match.path = path;
                post(std::move(match));
            };
            QStringList found;
            findFiles(folder, kinds, found, recurse, includeHidden, count, events);
            // Nothing on top may mean everything is in subfolders: a short
            // look tells the user so instead of adding nothing without a word.
            if (!recurse && found.isEmpty() && !stop.stop_requested())
                last.picturesBelow = countPicturesBelow(folder, kinds, includeHidden, {}, events).count;
        });
        if (!stop.stop_requested())
            post(std::move(last));
    });
}

void FolderSearch::cancel()
{
    m_worker.stop();
}

void FolderSearch::deliver(Step step)
{
    if (step.last) {
        m_picturesBelow = step.picturesBelow;
        emit ended(step.error);
        return;
    }
    m_found << step.path;
    emit fileFound(step.path, int(m_found.size()));
}
