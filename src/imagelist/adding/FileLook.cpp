#include "imagelist/adding/FileLook.h"

#include "common/FileSearch.h"
#include "common/NaturalOrder.h"
#include "graphics/PictureFormat.h"

#include <algorithm>
#include <vector>

namespace {

// The extension without its dot, upper case; "." for a name without one,
// which matches no kind.
QString upperExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QStringLiteral(".") : name.mid(dot + 1).toUpper();
}

} // namespace

QStringList addingKinds()
{
    QStringList kinds;
    for (const QString& extension : PictureFormats::allExtensions())
        kinds << extension.toUpper();
    return kinds;
}

void findFiles(const QString& folder, const QStringList& kinds, QStringList& result, bool recurse,
               bool includeHidden, int& counter, const FileLookEvents& events)
{
    const auto processMessages = [&events] {
        if (events.processMessages)
            events.processMessages();
    };
    const auto cancelled = [&events] { return events.cancel && *events.cancel; };
    // A folder that is missing or no folder gives nothing: the search
    // cannot start. (The search, not a check by name, since a name need
    // not be UTF-8.)
    FileSearch search;
    // Everything is asked for, so that the search itself skips nothing.
    if (findFirstEntry(folder + QStringLiteral("*.*"), FileAttribute::AnyFile, search) != 0)
        return;
    // The file system hands out names in an order of its own: they are taken
    // in name order, folders among files, as a reader expects.
    struct Entry
    {
        QString key;
        QString name;
        int attributes = 0;
    };
    std::vector<Entry> entries;
    do {
        if (search.name == QLatin1String(".") || search.name == QLatin1String(".."))
            continue;
        processMessages();
        if (cancelled())
            return;
        entries.push_back({NaturalOrder::key(search.name), search.name, search.attributes});
    } while (findNextEntry(search) == 0);
    findCloseEntry(search);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int byKey = NaturalOrder::compareKeys(a.key, b.key);
        return byKey != 0 ? byKey < 0 : a.name < b.name;
    });

    for (const Entry& entry : entries) {
        if (cancelled())
            return;
        if (entry.attributes & FileAttribute::Directory) {
            if (recurse)
                findFiles(folder + entry.name + QLatin1Char('/'), kinds, result, recurse,
                          includeHidden, counter, events);
            continue;
        }
        if (entry.attributes & FileAttribute::System)
            continue;
        if ((entry.attributes & FileAttribute::Hidden) && !includeHidden)
            continue;
        if (!kinds.contains(upperExtension(entry.name)))
            continue;
        ++counter;
        const QString path = folder + entry.name;
        result.append(path);
        if (events.onFileFound) {
            events.onFileFound(path);
            processMessages();
        }
    }
}
