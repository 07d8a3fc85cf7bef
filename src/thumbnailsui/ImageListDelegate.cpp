#include "thumbnailsui/ImageListDelegate.h"

#include "effects/EffectExecutor.h"
#include "effects/PluginModule.h"
#include "graphics/ImageFit.h"
#include "imagelist/rows/ImageListModel.h"
#include "thumbnails/PendingThumbnails.h"
#include "thumbnails/RowFileState.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <QTreeView>
#include <QWidget>
#include <exception>
#include <vector>

namespace {

// Tops of the information lines within their cell; the effect line sits
// a little apart from the four lines above it.
constexpr int kLineTops[] = {5, 20, 35, 50, 70};
constexpr int kTextLeft = 10;
// The list control's own margin before a cell's text.
constexpr int kNumberMargin = 4;

} // namespace

ImageListDelegate::ImageListDelegate(Parts parts, QObject* parent)
    : QStyledItemDelegate(parent), m_parts(std::move(parts))
{
    // The list's paints tell which rows are about to be drawn.
    if (auto* view = qobject_cast<QAbstractItemView*>(parent))
        view->viewport()->installEventFilter(this);
}

bool ImageListDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        m_runAhead.clear();
        m_painted = static_cast<QPaintEvent*>(event)->region();
        // Every paint follows a scroll, a resize or a change of the rows:
        // the worker learns here which of the rows it was handed still show.
        if (const auto* view = qobject_cast<const QAbstractItemView*>(parent()))
            m_parts.pending.setShown(rowsOnScreen(*view));
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

std::unordered_set<uint64_t> ImageListDelegate::rowsOnScreen(const QAbstractItemView& view) const
{
    std::unordered_set<uint64_t> rows;
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    const int bottom = view.viewport()->height();
    QModelIndex index = view.indexAt(QPoint(0, 0));
    while (index.isValid() && view.visualRect(index).top() < bottom) {
        if (const ImageNode* row = m_parts.model.node(index))
            rows.insert(row->id());
        index = tree ? tree->indexBelow(index.siblingAtColumn(0)) : QModelIndex();
    }
    return rows;
}

QColor ImageListDelegate::cellColor(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    if (option.state & QStyle::State_Selected) {
        const bool focused = option.widget && option.widget->hasFocus();
        return focused ? m_look.selectionColor
                       : option.palette.color(QPalette::Inactive, QPalette::Highlight);
    }
    return index.row() % 2 == 0 ? m_look.evenRowColor : m_look.oddRowColor;
}

void ImageListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    ImageNode* node = m_parts.model.node(index);
    if (!node)
        return;
    painter->save();
    painter->setClipRect(option.rect, Qt::IntersectClip);
    painter->fillRect(option.rect, cellColor(option, index));
    switch (index.column()) {
    case ImageListModel::NumberColumn:
        paintNumber(painter, option, index);
        break;
    case ImageListModel::PreviewColumn:
    case ImageListModel::InformationColumn: {
        if (!m_parts.thumbnails.isOpen || !m_parts.thumbnails.isOpen())
            break;
        const RowFileState state = rowFileState(node->entry().FileName);
        if (state == RowFileState::Gone) {
            if (m_parts.markMissing)
                m_parts.markMissing(node);
            break;
        }
        if (index.column() == ImageListModel::InformationColumn)
            paintInformation(painter, option, index, state == RowFileState::Unreachable);
        else
            paintPreview(painter, option, index, *node);
        break;
    }
    default:
        break;
    }
    painter->restore();
}

void ImageListDelegate::paintNumber(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    painter->setFont(option.font);
    painter->setPen(selected ? option.palette.color(QPalette::HighlightedText) : m_look.fontColor);
    const QRect text = option.rect.adjusted(kNumberMargin, 0, -kNumberMargin, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    // The row whose picture the desktop shows: a small triangle pointing at
    // the row, in the number's colour.
    if (index.data(ImageListModel::ShownNowRole).toBool()) {
        const QRect mark = shownMarkRect(option.rect);
        const QPoint points[] = {mark.topLeft(), mark.bottomLeft(),
                                 QPoint(mark.right(), mark.center().y())};
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(painter->pen().color());
        painter->drawPolygon(points, int(std::size(points)));
    }
}

QRect ImageListDelegate::shownMarkRect(const QRect& numberCell)
{
    constexpr int kWidth = 8;
    constexpr int kHeight = 10;
    return QRect(numberCell.right() - kNumberMargin - kWidth + 1,
                 numberCell.center().y() - kHeight / 2, kWidth, kHeight);
}

void ImageListDelegate::paintInformation(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index, bool unreachable) const
{
    const bool selected = option.state & QStyle::State_Selected;
    // A row whose disk is away stays, greyed, until the file can be read again.
    const QColor ink = selected      ? QColor(Qt::white)
                       : unreachable ? QColor(Qt::gray)
                                     : QColor(Qt::black);
    painter->setFont(option.font);
    painter->setPen(ink);
    const QStringList lines = index.data(ImageListModel::InformationLinesRole).toStringList();
    const QRect& cell = option.rect;
    for (qsizetype i = 0; i < lines.size() && i < qsizetype(std::size(kLineTops)); ++i) {
        const QRect line(cell.left() + kTextLeft, cell.top() + kLineTops[i],
                         cell.width() - kTextLeft, cell.height() - kLineTops[i]);
        painter->drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, lines[i]);
    }
}

void ImageListDelegate::runEffectsFrom(const QStyleOptionViewItem& option, const QModelIndex& index,
                                       const ImageNode& node, const QImage& thumbnail) const
{
    // Enough for a tall screen of rows; each is a small picture.
    constexpr size_t kMostRows = 32;
    std::vector<const ImageNode*> rows{&node};
    std::vector<EffectedImage> pictures(1);
    // Which thumbnail each result is of: the cache may hold a new one when
    // the row paints.
    std::vector<qint64> thumbnailKeys;
    const auto take = [&](const ImageNode& row, QImage picture) {
        const ImageEntry& entry = row.entry();
        EffectedImage& effected = pictures.back();
        thumbnailKeys.push_back(picture.cacheKey());
        effected.picture = std::move(picture);
        effected.effect = {entry.EffectPlugin, entry.EffectProc, entry.EffectParams};
        effected.width = entry.Width;
        effected.height = entry.Height;
    };
    take(node, thumbnail);

    // The rows below that this paint draws next, their thumbnails at hand.
    const auto* view = qobject_cast<const QTreeView*>(option.widget);
    const int paintedBottom = m_painted.boundingRect().bottom();
    for (QModelIndex below = view ? view->indexBelow(index) : QModelIndex();
         below.isValid() && rows.size() < kMostRows; below = view->indexBelow(below)) {
        const QRect cell = view->visualRect(below);
        if (cell.top() > paintedBottom)
            break;
        const ImageNode* row = m_parts.model.node(below);
        if (!row || !m_painted.intersects(cell))
            continue;
        const ImageEntry& entry = row->entry();
        if (entry.EffectPlugin.isEmpty() || m_faultedEffects.contains(effectRunKey(entry)))
            continue;
        std::optional<QImage> picture = m_parts.thumbnails.lookup(entry.ImageId);
        if (!picture || picture->isNull())
            continue;
        rows.push_back(row);
        pictures.emplace_back();
        take(*row, std::move(*picture));
    }

    applyEffects(pictures, m_parts.pluginRegistry ? m_parts.pluginRegistry() : nullptr);
    for (size_t i = 0; i < rows.size(); ++i)
        m_runAhead.insert(rows[i], RunAhead{effectRunKey(rows[i]->entry()), thumbnailKeys[i],
                                            std::move(pictures[i].picture), pictures[i].error});
}

bool ImageListDelegate::applyRowEffect(const QStyleOptionViewItem& option, const QModelIndex& index,
                                       const ImageNode& node, QImage& thumbnail) const
{
    const QString run = effectRunKey(node.entry());
    if (m_faultedEffects.contains(run))
        return false;
    auto found = m_runAhead.find(&node);
    if (found == m_runAhead.end() || found->run != run ||
        found->thumbnailKey != thumbnail.cacheKey()) {
        runEffectsFrom(option, index, node, thumbnail);
        found = m_runAhead.find(&node);
        if (found == m_runAhead.end())
            return false;
    }
    const RunAhead ran = std::move(*found);
    m_runAhead.erase(found);
    if (!ran.error) {
        thumbnail = ran.result;
        return true;
    }
    try {
        std::rethrow_exception(ran.error);
    } catch (const EffectModuleFault&) {
        m_faultedEffects.insert(run);
    } catch (const std::exception&) {
        // Drawn without the effect, and marked.
    }
    return false;
}

void ImageListDelegate::paintPreview(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index, ImageNode& node) const
{
    const QRect& cell = option.rect;
    const ThumbnailAccess& thumbnails = m_parts.thumbnails;
    // Nothing here may stop the paint: a thumbnail that cannot be drawn
    // leaves its cell empty.
    try {
        if (thumbnails.request)
            thumbnails.request(ThumbnailJob{node.id(), node.entry().FileName, 0});
        if (!thumbnails.lookup)
            return;
        const ImageEntry& entry = node.entry();
        std::optional<QImage> thumbnail = thumbnails.lookup(entry.ImageId);
        if (!thumbnail || thumbnail->isNull())
            return;

        bool effectFailed = false;
        if (!entry.EffectPlugin.isEmpty() && m_parts.applyEffectOnList &&
            m_parts.applyEffectOnList())
            effectFailed = !applyRowEffect(option, index, node, *thumbnail);

        const ImageFit fit = ImageFit::compute(thumbnail->width(), thumbnail->height(),
                                               kThumbnailWidth, kThumbnailHeight);
        const QPoint at(cell.left() + fit.offsetX + 2, cell.top() + fit.offsetY + 2);
        if (fit.needsResize) {
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawImage(QRect(at, QSize(fit.width - 4, fit.height - 4)), *thumbnail);
        } else {
            painter->drawImage(at, *thumbnail);
        }

        if (effectFailed) {
            painter->fillRect(QRect(cell.left(), cell.top(), 20, 20), Qt::red);
            painter->setFont(option.font);
            painter->setPen(Qt::white);
            painter->drawText(QRect(cell.left() + 8, cell.top() + 3, 12, 17),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QStringLiteral("!"));
        }
    } catch (const std::exception&) {
    }
}
