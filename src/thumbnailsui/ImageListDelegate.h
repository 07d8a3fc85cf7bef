#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class ImageListModel;
class RowThumbnails;

// The colours of the list, as the settings give them.
struct ListLook
{
    QColor evenRowColor = Qt::white; // rows 0, 2, 4, ... among their siblings
    QColor oddRowColor = Qt::white;  // rows 1, 3, 5, ...
    QColor selectionColor = Qt::darkBlue;
    QColor fontColor = Qt::black;
};

// Paints the cells of the image list: the row colours, the position, the
// information lines and what RowThumbnails says of the row (its thumbnail,
// greyed text, the mark of a failed effect). It changes nothing: it tells
// RowThumbnails which rows each paint draws and draws what it answers.
class ImageListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kThumbnailWidth = 120;
    static constexpr int kThumbnailHeight = 90;

    struct Parts
    {
        const ImageListModel& model;
        RowThumbnails& thumbnails;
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
                          const QModelIndex& index, bool greyed) const;
    void paintPreview(QPainter* painter, const QStyleOptionViewItem& option, const QImage& thumbnail,
                      bool effectFailed) const;

    // The list's paints tell which rows are about to be drawn.
    bool eventFilter(QObject* watched, QEvent* event) override;

    Parts m_parts;
    ListLook m_look;
};
