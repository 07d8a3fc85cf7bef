#include "imagelist/adding/AddingRun.h"

#include "common/FileOperations.h"
#include "common/FileSearch.h"
#include "graphics/PictureHeader.h"
#include "imagelist/rows/ImageTree.h"

AddingRun::AddingRun(ImageTree& tree, QueueThumbnail queueThumbnail)
    : m_tree(tree), m_queueThumbnail(std::move(queueThumbnail))
{}

int AddingRun::run(const QStringList& filesToAdd, const Events& events)
{
    // Paths already listed, at any level, compared exactly (letter case
    // counts); a set, so that a long list is not walked for every path.
    QSet<QString> listed;
    listed.reserve(qsizetype(m_tree.totalCount()) + filesToAdd.size());
    m_tree.forEachRow([&listed](const ImageNode& node) { listed.insert(node.entry().FileName); });

    const qsizetype n = filesToAdd.size();
    int added = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QString& path = filesToAdd[i];
        if (!listed.contains(path)) {
            // A file that is no picture of its kind is skipped without a
            // word; one whose name lost its bytes is named to the user.
            if (cannotBeOpened(path)) {
                m_skipped << path;
            } else if (const auto header = PictureHeader::read(path)) {
                addFile(m_tree, m_queueThumbnail, path, header->width, header->height,
                        header->bitDepth);
                listed.insert(path);
                ++added;
            }
        }
        if (events.progress)
            events.progress(progressPercent(i, n), progressLabel(i, n));
        if (events.processMessages)
            events.processMessages();
        if (events.cancel && *events.cancel)
            break;
    }
    return added;
}

bool AddingRun::cannotBeOpened(const QString& path)
{
    // A name found on disk keeps its bytes (FileSearch.h) and opens; one
    // that a file dialog or a drop decoded has lost them.
    return path.contains(QChar::ReplacementCharacter) && !fileExistsNotDir(path);
}

QString AddingRun::skippedNotice(const QStringList& skipped)
{
    QString text = QStringLiteral("%1 file(s) were not added: their names are not valid UTF-8, "
                                  "and Zintara cannot open such files. Renamed, they can be "
                                  "added.\n")
                       .arg(skipped.size());
    for (qsizetype i = 0; i < skipped.size() && i < kNamesShown; ++i)
        // What cannot be shown of a name shows as a replacement character.
        text += QLatin1Char('\n') + QString::fromUtf8(nativeFileName(skipped[i]));
    if (skipped.size() > kNamesShown)
        text += QStringLiteral("\n... and %1 more").arg(skipped.size() - kNamesShown);
    return text;
}

int AddingRun::progressPercent(qsizetype i, qsizetype n)
{
    if (n <= 0)
        return 0;
    const qint64 scaled = qint64(i) * 100;
    qint64 q = scaled / n;
    const qint64 twiceRemainder = 2 * (scaled % n);
    if (twiceRemainder > n || (twiceRemainder == n && q % 2 == 1))
        ++q;
    return int(q);
}

QString AddingRun::progressLabel(qsizetype i, qsizetype n)
{
    return QStringLiteral("%1/%2 File(s)").arg(i).arg(n);
}

ImageNode* AddingRun::addFile(ImageTree& tree, const QueueThumbnail& queueThumbnail,
                              const QString& path, int width, int height, uint8_t bits)
{
    ImageEntry entry;
    entry.FileName = path;
    entry.Width = width;
    entry.Height = height;
    entry.BitDepth = bits;
    entry.FileSize = fileSize(path);
    entry.fileAge = fileDateStamp(path);
    entry.ImageId = -1;
    ImageNode* node = tree.appendRow(nullptr, std::move(entry));
    if (queueThumbnail)
        queueThumbnail(node);
    return node;
}
