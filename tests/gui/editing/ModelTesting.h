#pragma once

#include "imagelist/rows/ImageListModel.h"
#include "imagelist/rows/ImageNode.h"

#include <QAbstractItemModelTester>
#include <QIdentityProxyModel>

// QAbstractItemModelTester checks that, around an insertion or removal, the
// first column of the neighbouring rows shows the same data before and
// after. The list's first column is the row's position among its siblings,
// which rightly changes then; seen through this proxy the first column is
// the row's id instead, so the check holds for the right rows and fails for
// wrong ones. Every signal of the list's model passes through unchanged.
class StableFirstColumn : public QIdentityProxyModel
{
public:
    explicit StableFirstColumn(ImageListModel* list) : m_list(list) { setSourceModel(list); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() == 0 && role == Qt::DisplayRole) {
            if (const ImageNode* node = m_list->node(mapToSource(index)))
                return QVariant::fromValue(qulonglong(node->id()));
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    ImageListModel* m_list;
};

// The model tester on a list model for as long as it lives; any fault it
// finds ends the test program.
struct ListModelTester
{
    explicit ListModelTester(ImageListModel* list) : stable(list) {}
    StableFirstColumn stable;
    QAbstractItemModelTester tester{&stable, QAbstractItemModelTester::FailureReportingMode::Fatal};
};
