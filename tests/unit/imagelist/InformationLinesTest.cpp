/*
 * Checks the lines of text that the list model builds for a picture, first directly and then
 * through the model's information column. Each case pairs an entry with the exact lines expected.
 */
#include "imagelist/rows/ImageListModel.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Size and dimensions are fixed, so that 2048 bytes give "2 KB" in each case and the path and
// effect texts are what varies.
ImageEntry entry(const char* path, const char* plugin = "", const char* proc = "",
                 const char* params = "")
{
    ImageEntry e;
    e.FileName = QString::fromUtf8(path);
    e.FileSize = 2048;
    e.Width = 1920;
    e.Height = 1200;
    e.BitDepth = 24;
    e.EffectPlugin = QString::fromUtf8(plugin);
    e.EffectProc = QString::fromUtf8(proc);
    e.EffectParams = QString::fromUtf8(params);
    return e;
}

} // namespace

TEST(InformationLines, NameFolderSizeDimensionsAndTheEffect)
{
    // A long folder path is cut to its last two folders behind "..", while a short one is shown in
    // full. A file directly under the root has "/" as its folder.
    const struct
    {
        ImageEntry entry;
        QStringList lines;
    } cases[] = {
        {entry("/home/anna/Pictures/sea.jpg"),
         {"sea.jpg", "/home/anna/Pictures", "2 KB", "1920x1200 24 bit"}},
        // An effect without parameters has no parentheses.
        {entry("/p/a.jpg", "color", "Grayscale"),
         {"a.jpg", "/p", "2 KB", "1920x1200 24 bit", "color.Grayscale"}},
        {entry("/p/a.jpg", "blur", "Gaussian", "Radius=3"),
         {"a.jpg", "/p", "2 KB", "1920x1200 24 bit", "blur.Gaussian (Radius=3)"}},
        // Without a plug-in the other effect texts are not shown.
        {entry("/p/a.jpg", "", "Gaussian", "Radius=3"),
         {"a.jpg", "/p", "2 KB", "1920x1200 24 bit"}},
        {entry("/a.jpg"), {"a.jpg", "/", "2 KB", "1920x1200 24 bit"}},
        {entry("/d/Photos/2019/Holiday in the mountains/Best of the trip/Selection/x.jpg"),
         {"x.jpg", "../Best of the trip/Selection", "2 KB", "1920x1200 24 bit"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageListModel::informationLines(c.entry), c.lines)
            << c.entry.FileName.toStdString();

    ImageEntry unknownDepth = entry("/p/a.bmp");
    // A depth of 0 leaves out the bit count instead of showing "0 bit".
    unknownDepth.BitDepth = 0;
    unknownDepth.FileSize = -1;
    const QStringList lines = ImageListModel::informationLines(unknownDepth);
    // value() returns an empty string for an index past the end, so a missing line fails the
    // comparison without a crash.
    EXPECT_EQ(lines.value(2), "-1 Byte");
    EXPECT_EQ(lines.value(3), "1920x1200");
}

TEST(InformationLines, ServedForTheInformationColumnOnly)
{
    ImageListModel model;
    model.tree().appendRow(nullptr, entry("/p/a.jpg"));
    const auto role = ImageListModel::InformationLinesRole;
    EXPECT_EQ(model.index(0, ImageListModel::InformationColumn).data(role).toStringList().size(),
              4);
    // The other column answers this role with an invalid variant, not with an empty list.
    EXPECT_FALSE(model.index(0, ImageListModel::PreviewColumn).data(role).isValid());
    EXPECT_EQ(model.index(0, ImageListModel::NumberColumn).data().toString(), "1");
}
