#pragma once

#include <QTreeView>
#include <functional>

class ImageListModel;
class QAction;
class QMenu;
class ImageNode;
class QItemSelection;

// The list control of the main window ("VST"). The rows' state words are the
// truth for selection and expansion: the view writes every change into them
// and, after the rows were replaced, takes its selection and expansion from
// them, so that a saved list keeps both and a loaded one shows them.
//
// Rows are dragged from anywhere on the row. A drag of the list's own rows
// is judged by the drop filter and handed on as internalDrop; drags from
// outside are left to whoever filters the viewport's drop events.
//
// An empty list shows a line telling how to fill it, and its pop-up menu
// holds only the ways to add pictures.
class ImageListView : public QTreeView
{
    Q_OBJECT
public:
    explicit ImageListView(ImageListModel* model, QWidget* parent = nullptr);

    ImageListModel* imageModel() const { return m_model; }

    // Unselects every row at every level.
    void resetSelected();

    // The row at a point of the viewport; null where there is none.
    ImageNode* rowAt(const QPoint& position) const;

    static constexpr int kMinimumInformationWidth = 100;

    // Whether the list's own rows may be dropped on target (null where
    // there is no row); every drop is accepted when none is set.
    void setDropFilter(std::function<bool(const ImageNode* target)> filter);
    // The MIME type of a drag of the list's own rows.
    static QString rowsMimeType();

    // The line an empty list shows.
    static QString emptyListHint();
    // Where the line is drawn in the viewport.
    QRect emptyListHintRect() const;
    // What the pop-up menu holds while the list is empty; the view keeps
    // its own menu of them.
    void setEmptyListActions(const QList<QAction*>& actions);
    // The pop-up menu for a click now: listMenu, or while the list has no
    // row the empty list's menu (listMenu when no action was set).
    QMenu* popupMenu(QMenu* listMenu) const;

signals:
    // The list's own rows were dropped on target (null where there is no
    // row), with Ctrl held or not. Emitted after the drop event returned.
    void internalDrop(ImageNode* target, bool ctrlHeld);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void restoreRowStates();
    void storeSelection(const QItemSelection& selection, bool selected);
    bool isOwnDrag(const QDropEvent* event) const;

    ImageListModel* m_model;
    std::function<bool(const ImageNode*)> m_dropFilter;
    QMenu* m_emptyListMenu = nullptr;
};
