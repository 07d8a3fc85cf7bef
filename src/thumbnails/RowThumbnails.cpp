#include "thumbnails/RowThumbnails.h"

#include "effects/EffectExecutor.h"
#include "effects/EffectFaults.h"
#include "effects/PluginModule.h"
#include "imagelist/rows/ImageTree.h"
#include "thumbnails/PendingThumbnails.h"

#include <QTimer>
#include <algorithm>
#include <optional>

RowThumbnails::RowThumbnails(Parts parts) : m_parts(std::move(parts))
{
    if (!m_parts.faults)
        m_parts.faults = std::make_shared<EffectFaults>();
    if (!m_parts.fileState)
        m_parts.fileState = [](const QString& fileName) { return rowFileState(fileName); };
}

RowThumbnails::~RowThumbnails() = default;

void RowThumbnails::beginPaint(std::unordered_set<uint64_t> onScreen,
                               std::vector<const ImageNode*> painted)
{
    m_looks.clear();
    m_runAhead.clear();
    m_painted = std::move(painted);
    // Every paint follows a scroll, a resize or a change of the rows: the
    // worker learns here which of the rows it was handed still show.
    m_parts.pending.setShown(std::move(onScreen));
}

RowThumbnails::Look RowThumbnails::thumbnailFor(const ImageNode& row)
{
    const auto known = m_looks.find(row.id());
    if (known != m_looks.end())
        return known->second;
    Look look;
    // Nothing here may stop the paint: a thumbnail that cannot be drawn
    // leaves its cell empty.
    try {
        look = lookFor(row);
    } catch (const std::exception&) {
    }
    m_looks.emplace(row.id(), look);
    return look;
}

RowThumbnails::Look RowThumbnails::lookFor(const ImageNode& row)
{
    Look look;
    const ThumbnailAccess& store = m_parts.store;
    if (!store.isOpen || !store.isOpen())
        return look;
    const ImageEntry& entry = row.entry();
    const RowFileState state = m_parts.fileState(entry.FileName);
    if (state == RowFileState::Gone) {
        if (m_gone.empty())
            QTimer::singleShot(0, &m_afterPaint, [this] { leaveGone(); });
        m_gone.push_back(row.id());
        return look;
    }
    look.drawn = true;
    look.greyed = state == RowFileState::Unreachable;
    if (store.request)
        store.request(ThumbnailJob{row.id(), entry.FileName, 0});
    look.thumbnail = thumbnailOf(entry.ImageId);
    if (look.thumbnail.isNull())
        return look;
    if (!entry.EffectPlugin.isEmpty() && m_parts.applyEffectOnList && m_parts.applyEffectOnList())
        look.effectFailed = !applyRowEffect(row, look.thumbnail);
    return look;
}

QImage RowThumbnails::thumbnailOf(int32_t imageId)
{
    const ThumbnailAccess& store = m_parts.store;
    if (imageId < 0 || !store.lookup)
        return {};
    // A store made again gives its keys anew.
    const uint64_t generation = store.generation ? store.generation() : 0;
    if (generation != m_storeGeneration) {
        m_kept.clear();
        m_keptById.clear();
        m_storeGeneration = generation;
    }
    const auto kept = m_keptById.find(imageId);
    if (kept != m_keptById.end()) {
        m_kept.splice(m_kept.begin(), m_kept, kept->second);
        return kept->second->second;
    }
    ++m_storeLookups;
    std::optional<QImage> found = store.lookup(imageId);
    if (!found || found->isNull())
        return {};
    if (m_parts.keptThumbnails == 0)
        return *found;
    if (m_kept.size() >= m_parts.keptThumbnails) {
        m_keptById.erase(m_kept.back().first);
        m_kept.pop_back();
    }
    m_kept.emplace_front(imageId, std::move(*found));
    m_keptById.emplace(imageId, m_kept.begin());
    return m_kept.front().second;
}

void RowThumbnails::runEffectsFrom(const ImageNode& row, const QImage& thumbnail)
{
    // Enough for a tall screen of rows.
    constexpr size_t kMostRows = 32;
    std::vector<const ImageNode*> rows;
    std::vector<EffectedImage> pictures;
    // Which thumbnail each result is of: the store may hold a new one when
    // the row paints.
    std::vector<qint64> thumbnailKeys;
    const auto take = [&](const ImageNode& taken, QImage picture) {
        const ImageEntry& entry = taken.entry();
        rows.push_back(&taken);
        thumbnailKeys.push_back(picture.cacheKey());
        EffectedImage& effected = pictures.emplace_back();
        effected.picture = std::move(picture);
        effected.effect = {entry.EffectPlugin, entry.EffectProc, entry.EffectParams};
        effected.width = entry.Width;
        effected.height = entry.Height;
    };
    take(row, thumbnail);

    // The rows after it that this paint draws, their thumbnails at hand.
    const auto at = std::find(m_painted.begin(), m_painted.end(), &row);
    for (auto below = at == m_painted.end() ? at : at + 1;
         below != m_painted.end() && rows.size() < kMostRows; ++below) {
        const ImageNode& next = **below;
        const ImageEntry& entry = next.entry();
        if (entry.EffectPlugin.isEmpty() || m_parts.faults->contains(effectRunKey(entry)))
            continue;
        QImage picture = thumbnailOf(entry.ImageId);
        if (!picture.isNull())
            take(next, std::move(picture));
    }

    applyEffects(pictures, m_parts.pluginRegistry ? m_parts.pluginRegistry() : nullptr);
    for (size_t i = 0; i < rows.size(); ++i)
        m_runAhead.insert_or_assign(rows[i]->id(),
                                    RunAhead{effectRunKey(rows[i]->entry()), thumbnailKeys[i],
                                             std::move(pictures[i].picture), pictures[i].error});
}

bool RowThumbnails::applyRowEffect(const ImageNode& row, QImage& thumbnail)
{
    const QString run = effectRunKey(row.entry());
    if (m_parts.faults->contains(run))
        return false;
    auto found = m_runAhead.find(row.id());
    if (found == m_runAhead.end() || found->second.run != run ||
        found->second.thumbnailKey != thumbnail.cacheKey()) {
        runEffectsFrom(row, thumbnail);
        found = m_runAhead.find(row.id());
        if (found == m_runAhead.end())
            return false;
    }
    const RunAhead ran = std::move(found->second);
    m_runAhead.erase(found);
    if (!ran.error) {
        thumbnail = ran.result;
        return true;
    }
    try {
        std::rethrow_exception(ran.error);
    } catch (const EffectModuleFault& fault) {
        // The list shows the mark only; the preview tells the words.
        m_parts.faults->insert(run, fault.message(), false);
    } catch (const std::exception&) {
        // Drawn without the effect, and marked.
    }
    return false;
}

void RowThumbnails::leaveGone()
{
    std::vector<ImageNode*> rows;
    for (const uint64_t id : m_gone) {
        if (ImageNode* row = m_parts.tree.findRow(id))
            rows.push_back(row);
    }
    m_gone.clear();
    // One removal for all of them; every listener hears of it, the view
    // and the queue among them. Nothing may leave the event loop's call: a
    // row that could not go is found again by its next paint.
    try {
        if (!rows.empty())
            m_parts.tree.removeRows(std::move(rows));
    } catch (const std::exception&) {
    }
}
