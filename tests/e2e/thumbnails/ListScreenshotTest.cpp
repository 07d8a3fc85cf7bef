#include "E2e.h"
#include "common/Version.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

using namespace e2e;

namespace {

// Pixels right of a thumbnail, where the information lines are, that are
// in the selection's blue (a selected row) or dark (the text of the others).
int inkBeside(const QImage& shot, const QRect& thumb, bool selected)
{
    int ink = 0;
    const int left = thumb.right() + 40;
    for (int y = std::max(thumb.top() - 21, 0); y < thumb.top() + 40 && y < shot.height(); ++y)
        for (int x = left; x < left + 150 && x < shot.width(); ++x)
            ink += selected ? qBlue(shot.pixel(x, y)) > qRed(shot.pixel(x, y)) + 60
                            : qGray(shot.pixel(x, y)) < 80;
    return ink;
}

} // namespace

TEST(ListScreenshot, RowsShowThumbnailsAndInformationAndThePaneThePicture)
{
    TempUser user;
    const std::vector<uint32_t> colours = {0xC03020, 0x30A040, 0x3050C0};
    writeColourList(user, colours);
    XWatcher x;
    Zintara zintara(user);
    const QString title = "Zintara " ZINTARA_VERSION " [" + user.dataFolder() + "imageList.zil]";
    uint32_t window = 0;
    ASSERT_TRUE(waitFor([&] {
        for (uint32_t w : x.findWindows(title))
            window = w;
        return window != 0;
    })) << zintara.output().constData();

    // Move the list's focus: the pane shows the focused row's picture.
    ASSERT_EQ(run("xdotool", {"windowfocus", "--sync", QString::number(window)}), 0);
    ASSERT_EQ(run("xdotool", {"key", "--clearmodifiers", "Down"}), 0);

    QImage shot;
    QRect thumbs[3];
    QRect preview;
    size_t focused = 0;
    const bool complete = waitFor(
        [&] {
            shot = grabWindow(window);
            if (shot.isNull())
                return false;
            const int split = shot.width() - 226;
            // Below the menu and the tool bar, whose icons have colours too.
            const QRect list(0, 60, split, shot.height() - 60);
            const QRect pane(split, 0, shot.width() - split, shot.height());
            for (size_t i = 0; i < colours.size(); ++i)
                thumbs[i] = colourBox(shot, list, colours[i]);
            for (focused = 0; focused < colours.size(); ++focused) {
                preview = colourBox(shot, pane, colours[focused]);
                if (preview.size() == QSize(64, 48))
                    break;
            }
            if (thumbs[0].size() != QSize(64, 48) || thumbs[1].size() != QSize(64, 48) ||
                thumbs[2].size() != QSize(64, 48) || preview.size() != QSize(64, 48))
                return false;
            // The pane has caught up with the selected row.
            return focused < colours.size() && inkBeside(shot, thumbs[focused], true) > 1000 &&
                   inkBeside(shot, thumbs[focused], false) == 0;
        },
        15000);
    const QString saved = QStringLiteral(ZINTARA_BINARY_DIR "/screenshots/list.png");
    QDir().mkpath(QStringLiteral(ZINTARA_BINARY_DIR "/screenshots"));
    shot.save(saved);
    ASSERT_TRUE(complete) << "thumbnails " << thumbs[0].width() << "x" << thumbs[0].height()
                          << ", preview " << preview.width() << "x" << preview.height() << "; see "
                          << saved.toStdString();

    // One below the other, 94 pixels apart, each centred in its 120 x 90 box.
    EXPECT_EQ(thumbs[1].top() - thumbs[0].top(), 94);
    EXPECT_EQ(thumbs[2].top() - thumbs[1].top(), 94);
    EXPECT_EQ(thumbs[0].left(), thumbs[1].left());

    // Information lines right of each thumbnail: white on the focused
    // (selected) row, dark on the others.
    for (size_t i = 0; i < colours.size(); ++i) {
        if (i != focused) {
            EXPECT_GT(inkBeside(shot, thumbs[i], false), 100)
                << "no text beside the thumbnail of row " << i + 1;
        }
    }
    zintara.terminate();
    EXPECT_TRUE(zintara.waitForExit(10000));
}
