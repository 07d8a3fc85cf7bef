#include "imagelist/ui/ListEditing.h"

#include "common/ErrorSink.h"

#include "commonui/ErrorBox.h"
#include "imagelist/rows/ImageListModel.h"
#include "imagelist/ui/ImageListView.h"
#include "imagelist/ui/ListRepaintSuspender.h"
#include "imagelist/ui/SortOrderDialog.h"

#include <QItemSelectionModel>

ListEditing::ListEditing(Parts parts, QObject* parent)
    : QObject(parent), m_parts(std::move(parts)),
      m_editor(m_parts.view->imageModel()->tree())
{
    connect(m_parts.view, &ImageListView::internalDrop, this,
            [this](ImageNode* target, bool ctrlHeld) { dropRowsOn(target, ctrlHeld); });
    m_parts.view->setDropFilter([this](const ImageNode* target) { return canDropOn(target); });
}

std::optional<Qt::SortOrder> ListEditing::askWithDialog(QWidget* parent)
{
    SortOrderDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.order();
}

void ListEditing::deleteSelectedRows()
{
    m_parts.errors.run([this] {
        if (m_parts.view->imageModel()->tree().isEmpty())
            return;
        std::vector<ImageNode*> rows = m_editor.selectedRows();
        if (rows.empty())
            return;
        {
            const ListRepaintSuspender held(m_parts.view);
            // Everything selected goes: dropping the selection first spares
            // the selection model from following each run of rows out.
            m_parts.view->selectionModel()->clearSelection();
            m_editor.deleteRows(std::move(rows));
        }
        if (m_parts.onSelectionChanged)
            m_parts.onSelectionChanged();
    });
}

void ListEditing::sortList(int tag)
{
    m_parts.errors.run([this, tag] {
        if (tag < 0 || tag > int(ListSortKey::Folder))
            return;
        // Kept also when the dialog is cancelled.
        SortKey = static_cast<ListSortKey>(tag);
        const std::optional<Qt::SortOrder> order =
            m_parts.askSortOrder ? m_parts.askSortOrder() : std::nullopt;
        if (!order)
            return;
        m_editor.sort(SortKey, *order);
    });
}

bool ListEditing::canDropOn(const ImageNode* target) const
{
    return ListEditor::acceptsDropOn(target);
}

void ListEditing::dropRowsOn(ImageNode* target, bool ctrlHeld)
{
    m_parts.errors.run([this, target, ctrlHeld] {
        const bool moved = m_editor.dropSelected(target, ctrlHeld);
        if (moved && ctrlHeld)
            m_parts.view->setExpanded(m_parts.view->imageModel()->indexOf(target), true);
    });
}
