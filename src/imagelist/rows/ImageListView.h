#pragma once

#include <QTreeView>

class ImageListModel;
class ImageNode;
class QItemSelection;

// The list control of the main window ("VST"). The rows' state words are the
// truth for selection and expansion: the view writes every change into them
// and, after the rows were replaced, takes its selection and expansion from
// them, so that a saved list keeps both and a loaded one shows them.
class ImageListView : public QTreeView
{
    Q_OBJECT
public:
    explicit ImageListView(ImageListModel* model, QWidget* parent = nullptr);

    ImageListModel* imageModel() const { return m_model; }

    // Unselects every row at every level.
    void resetSelected();

    // Whether some of the row's rectangle lies in the list's client area.
    bool isRowOnScreen(const ImageNode* node) const;

    static constexpr int kMinimumInformationWidth = 100;

private:
    void restoreRowStates();
    void storeSelection(const QItemSelection& selection, bool selected);

    ImageListModel* m_model;
};
