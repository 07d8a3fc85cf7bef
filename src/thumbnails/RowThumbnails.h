#pragma once

#include "thumbnails/RowFileState.h"
#include "thumbnails/ThumbnailAccess.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class EffectFaults;
class ImageNode;
class ImageTree;
class PendingThumbnails;
class PluginRegistry;

// What the list shows of its rows beside their text, asked row by row while
// the list paints: whether the row is drawn at all, greyed when its disk is
// away, and its thumbnail with the row's effect when the list applies
// effects. Main thread only.
//
// It keeps the rows on screen for the thumbnail queue, asks for the
// thumbnails the rows lack, keeps the last thumbnails it drew in memory in
// front of the store, runs the effects of the rows a paint draws together,
// and remembers the effect runs that faulted. The rows whose file has gone
// leave the list together once the paint is over: a paint changes no row.
class RowThumbnails
{
public:
    // Enough for a few screens of rows; each is a small picture.
    static constexpr size_t kKeptThumbnails = 128;

    struct Parts
    {
        ImageTree& tree;
        PendingThumbnails& pending;
        ThumbnailAccess store;
        std::function<const PluginRegistry*()> pluginRegistry;
        // isApplyFXOnList
        std::function<bool()> applyEffectOnList;
        std::shared_ptr<EffectFaults> faults;
        // Thumbnails kept in memory; 0 to look each up in the store.
        size_t keptThumbnails = kKeptThumbnails;
        std::function<RowFileState(const QString& fileName)> fileState = {};
    };

    struct Look
    {
        // False: only the row's number is drawn (the store is not open yet,
        // or the row's file has gone and the row is about to leave).
        bool drawn = false;
        // The row's disk is away: it stays, greyed, until the file is back.
        bool greyed = false;
        // Null while the row has none.
        QImage thumbnail;
        // The row's effect failed; the thumbnail is shown without it.
        bool effectFailed = false;
    };

    explicit RowThumbnails(Parts parts);
    ~RowThumbnails();
    RowThumbnails(const RowThumbnails&) = delete;
    RowThumbnails& operator=(const RowThumbnails&) = delete;

    // A paint begins: the rows whose cells meet the viewport, and those the
    // paint draws, top to bottom. Effects run ahead of this paint are
    // dropped: an effect runs again at every paint of its row.
    void beginPaint(std::unordered_set<uint64_t> onScreen,
                    std::vector<const ImageNode*> painted);
    // What the row shows in this paint; asked again for another cell of
    // the same row, the same answer without a second look.
    Look thumbnailFor(const ImageNode& row);

    const std::shared_ptr<EffectFaults>& faults() const { return m_parts.faults; }
    // Look-ups the store answered, for tests and benchmarks.
    uint64_t storeLookups() const { return m_storeLookups; }

private:
    Look lookFor(const ImageNode& row);
    QImage thumbnailOf(int32_t imageId);
    // The row's thumbnail with the row's effect; false when the effect
    // failed (the thumbnail then stays as it is).
    bool applyRowEffect(const ImageNode& row, QImage& thumbnail);
    // Runs the effects of the row and of the rows after it in this paint,
    // together.
    void runEffectsFrom(const ImageNode& row, const QImage& thumbnail);
    void leaveGone();

    Parts m_parts;
    std::vector<const ImageNode*> m_painted;
    std::unordered_map<uint64_t, Look> m_looks;

    // The thumbnails kept, by their key in the store, the last drawn first.
    std::list<std::pair<int32_t, QImage>> m_kept;
    std::unordered_map<int32_t, std::list<std::pair<int32_t, QImage>>::iterator> m_keptById;
    uint64_t m_storeGeneration = 0;
    uint64_t m_storeLookups = 0;

    struct RunAhead
    {
        QString run;
        qint64 thumbnailKey = 0;
        QImage result;
        std::exception_ptr error;
    };
    std::unordered_map<uint64_t, RunAhead> m_runAhead;

    // Rows found gone in this paint, by id: no row pointer waits for the
    // event loop.
    std::vector<uint64_t> m_gone;
    // Owns the call that takes the gone rows out: it ends with this object.
    QObject m_afterPaint;
};
