#pragma once

#include "thumbnails/ThumbnailAccess.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRegion>
#include <QSet>
#include <QString>
#include <QStyledItemDelegate>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <unordered_set>

class QAbstractItemView;
class ImageListModel;
class ImageNode;
class PendingThumbnails;
class PluginRegistry;

// The colours of the list, as the settings give them.
struct ListLook
{
    QColor evenRowColor = Qt::white; // rows 0, 2, 4, ... among their siblings
    QColor oddRowColor = Qt::white;  // rows 1, 3, 5, ...
    QColor selectionColor = Qt::darkBlue;
    QColor fontColor = Qt::black;
};

// Paints the cells of the image list: the row colours, the position, the
// thumbnail from the cache (with the row's effect when asked) and the
// information lines. It never decodes a picture file; what it shows comes
// from the model and the cache.
class ImageListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kThumbnailWidth = 120;
    static constexpr int kThumbnailHeight = 90;

    struct Parts
    {
        const ImageListModel& model;
        PendingThumbnails& pending;
        ThumbnailAccess thumbnails;
        std::function<const PluginRegistry*()> pluginRegistry;
        // isApplyFXOnList
        std::function<bool()> applyEffectOnList;
        // Told of a row whose file has gone; the list
        // editing removes it once the paint is over. A row whose folder
        // cannot be reached is not told of: it stays, drawn greyed.
        std::function<void(ImageNode*)> markMissing;
    };

    explicit ImageListDelegate(Parts parts, QObject* parent = nullptr);

    const ListLook& look() const { return m_look; }
    void setLook(const ListLook& look) { m_look = look; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Where the mark of the row shown now sits in its "Number" cell: at the
    // right, clear of the number.
    static QRect shownMarkRect(const QRect& numberCell);

private:
    QColor cellColor(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintNumber(QPainter* painter, const QStyleOptionViewItem& option,
                     const QModelIndex& index) const;
    void paintInformation(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index, bool unreachable) const;
    void paintPreview(QPainter* painter, const QStyleOptionViewItem& option,
                      const QModelIndex& index, ImageNode& node) const;
    // The row's thumbnail with the row's effect; false when the effect failed
    // (the thumbnail then stays as it is).
    bool applyRowEffect(const QStyleOptionViewItem& option, const QModelIndex& index,
                        const ImageNode& node, QImage& thumbnail) const;
    // Runs the effects of the row and of the rows below it that this paint
    // will draw, together.
    void runEffectsFrom(const QStyleOptionViewItem& option, const QModelIndex& index,
                        const ImageNode& node, const QImage& thumbnail) const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The ids of the rows whose cells meet the view's viewport.
    std::unordered_set<uint64_t> rowsOnScreen(const QAbstractItemView& view) const;

    Parts m_parts;
    ListLook m_look;
    // Thumbnail effects whose module brought its host down or ran out of
    // time, by what the module is given besides the pixels. They are not run
    // again on later paints: a module that never returns would otherwise
    // hold the window up for the whole time limit at every paint of the row.
    mutable QSet<QString> m_faultedEffects;

    // Effects run ahead for rows further down in the same paint, each taken
    // by its row's paint. What a paint leaves goes when the next begins, so
    // an effect still runs again on every paint of its thumbnail.
    struct RunAhead
    {
        QString run;
        qint64 thumbnailKey = 0;
        QImage result;
        std::exception_ptr error;
    };
    mutable QHash<const ImageNode*, RunAhead> m_runAhead;
    // What the paint under way redraws, in the viewport's coordinates.
    QRegion m_painted;
};
