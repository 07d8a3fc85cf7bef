#include "E2e.h"
#include "common/Version.h"
#include "imagelist/listfile/ListFileReader.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace e2e;

namespace {

// A small tmpfs mounted where a desktop mounts a USB disk: the real place,
// so the program is told nothing. Mounting needs root.
class RemovableDisk
{
public:
    explicit RemovableDisk(const QString& point) : m_point(point)
    {
        for (QString folder = point; !QFileInfo::exists(folder); folder = QFileInfo(folder).path())
            m_made.prepend(folder);
        if (!QDir().mkpath(point))
            return;
        m_mounted = ::mount("tmpfs", QFile::encodeName(point).constData(), "tmpfs",
                            MS_NOSUID | MS_NODEV, "size=4m,mode=0755") == 0;
        if (!m_mounted)
            m_error = std::strerror(errno);
    }
    ~RemovableDisk()
    {
        unplug();
        removeFolders(m_made.size());
    }
    RemovableDisk(const RemovableDisk&) = delete;
    RemovableDisk& operator=(const RemovableDisk&) = delete;

    bool mounted() const { return m_mounted; }
    const char* error() const { return m_error; }
    // Unmounted, the mount point left empty.
    bool unplug()
    {
        if (m_mounted && ::umount2(QFile::encodeName(m_point).constData(), MNT_DETACH) == 0)
            m_mounted = false;
        return !m_mounted;
    }
    // The last count of the folders made for the mount point (the mount
    // point last of all), as udisks removes its mount point and a restart
    // empties /run.
    bool removeFolders(qsizetype count)
    {
        while (!m_mounted && count-- > 0 && !m_made.isEmpty() &&
               ::rmdir(QFile::encodeName(m_made.last()).constData()) == 0)
            m_made.removeLast();
        return count <= 0;
    }

private:
    QString m_point;
    QStringList m_made;
    bool m_mounted = false;
    const char* m_error = "the mount point could not be made";
};

// The files of the list file written on exit, one a line.
std::string listedFiles(const TempUser& user)
{
    const auto saved = ListFileReader::read(TestDir::read(user.dataFolder() + "imageList.zil"));
    QStringList names;
    if (saved.ok())
        saved.rows.forEachRow([&names](const ImageNode& n) { names << n.entry().FileName; });
    return names.join(QLatin1Char('\n')).toStdString();
}

struct RowInk
{
    int dark = 0;
    int grey = 0;
};

// The ink right of a thumbnail, where the row's information lines are.
RowInk inkBeside(const QImage& shot, const QRect& thumb)
{
    RowInk ink;
    const int left = thumb.right() + 40;
    for (int y = std::max(thumb.top() - 21, 0); y < thumb.top() + 40 && y < shot.height(); ++y)
        for (int x = left; x < left + 150 && x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            const int low = std::min({qRed(p), qGreen(p), qBlue(p)});
            const int high = std::max({qRed(p), qGreen(p), qBlue(p)});
            ink.dark += high < 80;
            ink.grey += low > 120 && high < 200 && high - low < 16;
        }
    return ink;
}

// Polls the window until each colour's thumbnail shows in the list and the
// information beside it is all grey (greyed) or has dark text (not); the
// thumbnails' places are kept in thumbs. With thumbs given, the rows are
// looked for there, whatever their thumbnails show.
bool rowsShow(uint32_t window, const std::vector<uint32_t>& colours, bool greyed, QImage& shot,
              std::vector<QRect>& thumbs)
{
    const bool placed = !thumbs.empty();
    return waitFor(
        [&] {
            shot = grabWindow(window);
            if (shot.isNull())
                return false;
            const QRect list(0, 60, shot.width() - 226, shot.height() - 60);
            if (!placed) {
                thumbs.clear();
                for (uint32_t colour : colours)
                    thumbs.push_back(colourBox(shot, list, colour));
            }
            for (const QRect& thumb : thumbs) {
                if (thumb.size() != QSize(64, 48))
                    return false;
                const RowInk ink = inkBeside(shot, thumb);
                if (greyed ? ink.dark > 0 || ink.grey < 40 : ink.dark < 40)
                    return false;
            }
            return true;
        },
        15000);
}

} // namespace

// Three pictures on a disk that is mounted, then unplugged: their rows stay,
// greyed, and after a restart with the mount point gone they are still there.
TEST(AbsentDiskE2e, RowsOfAnUnpluggedDiskStayGreyed)
{
    const QString name = QStringLiteral("zintara-e2e-%1").arg(::getpid());
    const struct
    {
        QString point;
        // Folders gone at the restart, from the mount point up.
        int removed;
    } places[] = {
        {"/media/" + name, 1},
        // udisks: /run/media/USER/LABEL, and /run is new after a restart.
        {"/run/media/" + name + "/DISK", 3},
    };
    QDir().mkpath(QStringLiteral(ZINTARA_BINARY_DIR "/screenshots"));
    const std::vector<uint32_t> colours = {0xC03020, 0x30A040, 0x3050C0};
    for (const auto& place : places) {
        SCOPED_TRACE(place.point.toStdString());
        TempUser user;
        RemovableDisk disk(place.point);
        if (!disk.mounted())
            GTEST_SKIP() << "cannot mount a tmpfs on " << place.point.toStdString() << ": "
                         << disk.error();
        writeList(user, {{colours[0]}, {colours[1]}, {colours[2]}}, place.point);
        const std::string files = listedFiles(user);
        ASSERT_EQ(std::count(files.begin(), files.end(), '\n'), 2) << files;
        const QString title =
            "Zintara " ZINTARA_VERSION " [" + user.dataFolder() + "imageList.zil]";
        QImage shot;
        std::vector<QRect> thumbs;
        {
            XWatcher x;
            Zintara z(user);
            const uint32_t window = waitForWindow(x, title, z.pid());
            ASSERT_NE(window, 0u) << z.output().constData();
            ASSERT_TRUE(rowsShow(window, colours, false, shot, thumbs))
                << "before the disk is unplugged";

            ASSERT_TRUE(disk.unplug());
            // A new size paints every row again.
            ASSERT_EQ(run("xdotool", {"windowsize", QString::number(window),
                                      QString::number(shot.width() + 40),
                                      QString::number(shot.height() + 20)}),
                      0);
            std::vector<QRect> shown;
            const bool greyed = rowsShow(window, colours, true, shot, shown);
            shot.save(QStringLiteral(ZINTARA_BINARY_DIR "/screenshots/absent-disk.png"));
            EXPECT_TRUE(greyed) << "see screenshots/absent-disk.png";
            ASSERT_TRUE(typeKeys(window, "ctrl+x"));
            ASSERT_TRUE(z.waitForExit(15000));
        }
        EXPECT_EQ(listedFiles(user), files);

        ASSERT_TRUE(disk.removeFolders(place.removed));
        XWatcher x;
        Zintara z(user);
        const uint32_t window = waitForWindow(x, title, z.pid());
        ASSERT_NE(window, 0u) << z.output().constData();
        // No thumbnail can be made for a file that is away: the rows are
        // looked for where they were.
        const bool greyed = rowsShow(window, colours, true, shot, thumbs);
        shot.save(QStringLiteral(ZINTARA_BINARY_DIR "/screenshots/absent-disk-restart.png"));
        EXPECT_TRUE(greyed) << "after a restart; see screenshots/absent-disk-restart.png";
        ASSERT_TRUE(typeKeys(window, "ctrl+x"));
        ASSERT_TRUE(z.waitForExit(15000));
        EXPECT_EQ(listedFiles(user), files);
    }
}
