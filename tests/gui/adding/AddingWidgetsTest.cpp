#include "imagelist/ImageListModel.h"
#include "imagelist/ImageListView.h"
#include "imagelist/ListRepaintSuspender.h"
#include "imagelist/PathEllipsisLabel.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

TEST(PathEllipsisLabel, KeepsBothEndsOfALongPath)
{
    PathEllipsisLabel label;
    const QString path = "/home/someone/Pictures/holidays/2023/summer/beach/sunset-over-sea.jpg";
    label.setPath(path);
    label.resize(2000, label.sizeHint().height());
    EXPECT_EQ(label.shownText(), path);
    label.resize(150, label.sizeHint().height());
    const QString shown = label.shownText();
    EXPECT_LT(shown.size(), path.size());
    EXPECT_TRUE(shown.startsWith("/")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(".jpg")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_EQ(label.path(), path);
}

TEST(ListRepaintSuspender, RowsAddedMeanwhileAreShownAfterwards)
{
    ImageListModel model;
    ImageListView view(&model);
    view.resize(400, 300);
    view.show();
    {
        const ListRepaintSuspender suspended(&view);
        EXPECT_FALSE(view.updatesEnabled());
        for (int i = 0; i < 50; ++i) {
            TImageEntry e;
            e.FileName = QString("/p/%1.jpg").arg(i);
            model.tree().appendRow(nullptr, e);
            QCoreApplication::processEvents();
        }
    }
    EXPECT_TRUE(view.updatesEnabled());
    QCoreApplication::processEvents();
    EXPECT_EQ(view.indexAt(QPoint(4, 4)).row(), 0);
    view.scrollToBottom();
    EXPECT_EQ(view.indexAt(QPoint(4, view.viewport()->height() - 4)).row(), 49);
}
