#include "imagelist/adding/FileLook.h"

#include "common/FileSearch.h"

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
    return {QStringLiteral("BMP"), QStringLiteral("JPEG"), QStringLiteral("JPG"),
            QStringLiteral("JPE")};
}

void FileLook(const QString& folder, const QStringList& kinds, QStringList& result, bool recurse,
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
        if (search.Name == QLatin1String(".") || search.Name == QLatin1String(".."))
            continue;
        processMessages();
        if (events.cancel && *events.cancel)
            break;
        if (search.Attr & FileAttribute::Directory) {
            if (recurse)
                FileLook(folder + search.Name + QLatin1Char('/'), kinds, result, recurse,
                         includeHidden, counter, events);
            continue;
        }
        if (search.Attr & FileAttribute::System)
            continue;
        if ((search.Attr & FileAttribute::Hidden) && !includeHidden)
            continue;
        if (!kinds.contains(upperExtension(search.Name)))
            continue;
        ++counter;
        const QString path = folder + search.Name;
        result.append(path);
        if (events.onFileFound) {
            events.onFileFound(path);
            processMessages();
        }
    } while (findNextEntry(search) == 0);
    findCloseEntry(search);
}
