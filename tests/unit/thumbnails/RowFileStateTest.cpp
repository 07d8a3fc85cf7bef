#include "thumbnails/RowFileState.h"

#include "TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(RowFileState, OnlyAFileGoneFromAFolderThatIsThereIsGone)
{
    TestDir dir;
    const QString picture = dir.write("pictures/a.jpg", "x");
    QDir(dir.path()).mkpath(QStringLiteral("pictures/sub.jpg"));
    const struct
    {
        QString path;
        RowFileState state;
    } cases[] = {
        {picture, RowFileState::Present},
        {dir.file("pictures/deleted.jpg"), RowFileState::Gone},
        // A folder where the picture was.
        {dir.file("pictures/sub.jpg"), RowFileState::Gone},
        {dir.file("pictures"), RowFileState::Gone},
        {QString(), RowFileState::Gone},
        // The whole folder is away: a disk that is not mounted.
        {dir.file("media/usb/photo.jpg"), RowFileState::Unreachable},
        // A file where a folder should be.
        {picture + "/b.jpg", RowFileState::Unreachable},
        {QStringLiteral("/nosuchfile.jpg"), RowFileState::Gone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowFileState(c.path), c.state) << c.path.toStdString();
}
