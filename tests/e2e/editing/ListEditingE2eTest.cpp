#include "E2e.h"
#include "common/Version.h"
#include "imagelist/listfile/ListFileReader.h"
#include "imagelist/rows/ImageTree.h"

#include <QFileInfo>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

using namespace e2e;

namespace {

bool xdo(const QStringList& arguments)
{
    return run("xdotool", arguments) == 0;
}

// One column of the window's pixels, top to bottom.
std::vector<uint32_t> pixelColumn(uint32_t window, int x, int height)
{
    std::vector<uint32_t> column;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    xcb_get_image_reply_t* r =
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(x), 0, 1,
                                          uint16_t(height), ~0u),
                            nullptr);
    if (r && xcb_get_image_data_length(r) >= height * 4) {
        const auto* p = reinterpret_cast<const uint32_t*>(xcb_get_image_data(r));
        column.assign(p, p + height);
    }
    free(r);
    xcb_disconnect(c);
    return column;
}

// The list as it looks through one pixel column: where the selected row's
// band is, found as the longest run of pixels that a click changed.
class ListProbe
{
public:
    ListProbe(uint32_t window, int x, int height) : m_window(window), m_x(x), m_height(height) {}

    void click(int y, const QString& modifier = {})
    {
        QStringList args{"mousemove", "--window", QString::number(m_window), QString::number(m_x),
                         QString::number(y)};
        if (!modifier.isEmpty())
            args << "keydown" << modifier;
        args << "click"
             << "1";
        if (!modifier.isEmpty())
            args << "keyup" << modifier;
        ASSERT_TRUE(xdo(args));
    }

    // The top of the longest run that differs from before, once the
    // picture has settled; -1 when nothing changed.
    int changedBandTop(const std::vector<uint32_t>& before)
    {
        int top = -1;
        std::vector<uint32_t> previous;
        waitFor(
            [&] {
                // A capture taken mid-repaint differs from the last one; only
                // a picture seen twice counts.
                std::vector<uint32_t> now = pixelColumn(m_window, m_x, m_height);
                const bool settled = now == previous;
                previous = now;
                if (!settled || now.size() != before.size())
                    return false;
                top = -1;
                int bestLength = 0, runStart = -1;
                for (int y = 0; y <= m_height; ++y) {
                    const bool differs = y < m_height && now[size_t(y)] != before[size_t(y)];
                    if (differs && runStart < 0)
                        runStart = y;
                    if (!differs && runStart >= 0) {
                        if (y - runStart > bestLength) {
                            bestLength = y - runStart;
                            top = runStart;
                        }
                        runStart = -1;
                    }
                }
                return bestLength > 40;
            },
            3000);
        return top;
    }

    std::vector<uint32_t> column() const { return pixelColumn(m_window, m_x, m_height); }

    // The column once two captures 100 ms apart agree: after a resize the
    // window repaints for a while, and a column taken then makes every
    // pixel look changed by the next click.
    std::vector<uint32_t> settledColumn() const
    {
        std::vector<uint32_t> previous, now;
        waitFor(
            [&] {
                previous = std::move(now);
                now = column();
                if (!now.empty() && now == previous)
                    return true;
                QThread::msleep(100);
                return false;
            },
            5000);
        return now;
    }

private:
    uint32_t m_window;
    int m_x;
    int m_height;
};

QStringList savedShape(const QString& list)
{
    const ListFileReader::Result saved = ListFileReader::read(TestDir::read(list));
    EXPECT_TRUE(saved.ok()) << saved.error.toStdString();
    std::function<QString(const ImageNode*)> show = [&](const ImageNode* n) {
        QStringList kids;
        for (int i = 0; i < n->childCount(); ++i)
            kids << show(n->child(i));
        const QString name = QFileInfo(n->entry().FileName).completeBaseName();
        return kids.isEmpty() ? name : name + "(" + kids.join(' ') + ")";
    };
    QStringList out;
    for (int i = 0; i < saved.rows.topLevelCount(); ++i)
        out << show(saved.rows.root()->child(i));
    return out;
}

} // namespace

TEST(ListEditingE2e, MouseDragsMoveAndNestRowsDeleteRemovesThemAndExitSavesTheList)
{
    TempUser user;
    writeColourList(user, {0xff0000, 0x00ff00, 0x0000ff, 0xffff00, 0x00ffff, 0xff00ff});
    const QString list = user.dataFolder() + "imageList.zil";

    XWatcher x;
    Zintara z(user);
    const uint32_t window = waitForWindow(x, "Zintara " ZINTARA_VERSION " [" + list + "]", z.pid());
    ASSERT_NE(window, 0u);
    const int height = 900;
    ASSERT_TRUE(
        xdo({"windowsize", "--sync", QString::number(window), "760", QString::number(height)}));
    ASSERT_TRUE(xdo({"windowfocus", "--sync", QString::number(window)}));

    // Inside the "Information" column; a click near the top of the list
    // selects the first row or the one below it, whose band shows where
    // the rows are.
    ListProbe probe(window, 300, height);
    std::vector<uint32_t> before = probe.settledColumn();
    ASSERT_FALSE(before.empty());
    probe.click(150);
    int band = probe.changedBandTop(before);
    ASSERT_GT(band, 0);
    // A click on the row above moves the band up, unless this is the first.
    before = probe.settledColumn();
    probe.click(band - 30);
    const int above = probe.changedBandTop(before);
    const int firstTop = above >= 0 && above < band ? above : band;
    const auto rowCentre = [&](int row) { return firstTop + (row - 1) * 94 + 47; };

    // Rows 2 and 3 dragged onto row 5: 1, 4, 5, 2, 3, 6.
    probe.click(rowCentre(2));
    probe.click(rowCentre(3), "shift");
    const auto drag = [&](int fromRow, int toRow, bool ctrl) {
        QStringList args{"mousemove",
                         "--window",
                         QString::number(window),
                         "300",
                         QString::number(rowCentre(fromRow)),
                         "mousedown",
                         "1"};
        const int from = rowCentre(fromRow), to = rowCentre(toRow);
        for (int step = 1; step <= 10; ++step) {
            args << "sleep"
                 << "0.05"
                 << "mousemove"
                 << "--window" << QString::number(window) << "300"
                 << QString::number(from + (to - from) * step / 10);
            if (ctrl && step == 5)
                args << "keydown"
                     << "ctrl";
        }
        args << "sleep"
             << "0.1"
             << "mouseup"
             << "1";
        if (ctrl)
            args << "keyup"
                 << "ctrl";
        return xdo(args);
    };
    ASSERT_TRUE(drag(2, 5, false));

    // Row 6 with Ctrl onto row 1: it becomes row 1's child, shown under it.
    probe.click(rowCentre(6));
    ASSERT_TRUE(drag(6, 1, true));

    // The third row shown is now "4": selected and deleted with the key.
    probe.click(rowCentre(3));
    ASSERT_TRUE(xdo({"key", "--clearmodifiers", "Delete"}));

    ASSERT_TRUE(xdo({"key", "--clearmodifiers", "ctrl+x"}));
    ASSERT_TRUE(z.waitForExit(15000));
    EXPECT_EQ(z.exitCode(), 0);
    EXPECT_EQ(savedShape(list), QStringList({"1(6)", "5", "2", "3"}));
}
