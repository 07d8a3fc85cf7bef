#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class ImageNode;
class ImageTree;

// The adding run: each acceptable path of a list that is not yet in the
// image list becomes a new row at its end, queued for a thumbnail. Plain
// logic; the adding dialog shows its progress and lets events run.
class AddingRun
{
public:
    struct Events
    {
        // CancelAdding: tested after every path.
        const bool* cancel = nullptr;
        // After each path: the bar position and the information label.
        std::function<void(int percent, const QString& label)> progress;
        // Lets the window's pending events run; nothing when not set.
        std::function<void()> processMessages;
    };

    // Called with each new row, to queue it for a thumbnail.
    using QueueThumbnail = std::function<void(ImageNode* row)>;

    AddingRun(ImageTree& tree, QueueThumbnail queueThumbnail);

    // Returns the number of rows made.
    int run(const QStringList& filesToAdd, const Events& events);

    // Paths left out because their names lost bytes that are not UTF-8
    // (see cannotBeOpened), in the order met; the user is told of these.
    const QStringList& skippedNames() const { return m_skipped; }
    // True for a name that Qt decoded with a replacement character for
    // bytes that are not UTF-8, and that therefore names no file. Names
    // found by the folder search keep such bytes (FileSearch.h) and open.
    static bool cannotBeOpened(const QString& path);
    // The box that tells which were left out: at most kNamesShown of them
    // by name.
    static QString skippedNotice(const QStringList& skipped);
    static constexpr int kNamesShown = 15;

    // 100 x i / n to the nearest integer, halves to even.
    static int progressPercent(qsizetype i, qsizetype n);
    // "i/n File(s)".
    static QString progressLabel(qsizetype i, qsizetype n);

    // Appends a top-level row for path with the given picture values, the
    // file's size and age, and queues it for a thumbnail.
    static ImageNode* addFile(ImageTree& tree, const QueueThumbnail& queueThumbnail,
                              const QString& path, int width, int height, uint8_t bits);

private:
    ImageTree& m_tree;
    QueueThumbnail m_queueThumbnail;
    QStringList m_skipped;
};
