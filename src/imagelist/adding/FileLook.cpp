#include "imagelist/adding/FileLook.h"

#include "common/FileSearch.h"
#include "graphics/PictureFormat.h"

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
    // A folder that is missing or no folder gives nothing: the search
    // cannot start. (The search, not a check by name, since a name need
    // not be UTF-8.)
    FileSearch search;
    // Everything is asked for, so that the search itself skips nothing.
    if (findFirstEntry(folder + QStringLiteral("*.*"), FileAttribute::AnyFile, search) != 0)
        return;
    do {
        if (search.name == QLatin1String(".") || search.name == QLatin1String(".."))
            continue;
        processMessages();
        if (events.cancel && *events.cancel)
            break;
        if (search.attributes & FileAttribute::Directory) {
            if (recurse)
                findFiles(folder + search.name + QLatin1Char('/'), kinds, result, recurse,
                          includeHidden, counter, events);
            continue;
        }
        if (search.attributes & FileAttribute::System)
            continue;
        if ((search.attributes & FileAttribute::Hidden) && !includeHidden)
            continue;
        if (!kinds.contains(upperExtension(search.name)))
            continue;
        ++counter;
        const QString path = folder + search.name;
        result.append(path);
        if (events.onFileFound) {
            events.onFileFound(path);
            processMessages();
        }
    } while (findNextEntry(search) == 0);
    findCloseEntry(search);
}
