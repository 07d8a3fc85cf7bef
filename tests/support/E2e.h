#pragma once

#include "TestFiles.h"

#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

struct xcb_connection_t;

namespace e2e {

// A user of our own for one test: HOME, runtime folder and documents in a
// temporary folder, no desktop session variables.
class TempUser
{
public:
    TempUser();
    QString home() const { return m_dir.path(); }
    QString dataFolder() const { return home() + QStringLiteral("/Documents/Zintara/"); }
    QProcessEnvironment environment() const;
    // A variable of the environment that programs run as this user get.
    void setVariable(const QString& name, const QString& value) { m_variables[name] = value; }
    // Writes a file under home; returns its full path.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        return m_dir.write(name, bytes);
    }
    // True while a running instance holds the single-instance lock: the
    // program is past its first steps and watches SIGTERM.
    bool instanceRunning() const;

private:
    TestDir m_dir;
    QMap<QString, QString> m_variables;
};

// The real zintara binary of this build, run as the given user on the
// test's X display. program: another copy of it to run instead;
// workingDirectory: where it starts (the test's own when empty).
class Zintara
{
public:
    Zintara(const TempUser& user, const QStringList& arguments = {}, const QString& program = {},
            const QString& workingDirectory = {});
    ~Zintara();
    qint64 pid() const { return m_process.processId(); }
    bool waitForExit(int msecs);
    int exitCode() const { return m_process.exitCode(); }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    void terminate() { m_process.terminate(); }
    QByteArray output();

private:
    QProcess m_process;
};

// Writes one flat-coloured 64 x 48 picture per colour (0xRRGGBB) into
// HOME/pictures and lists them, in order, in the user's default list file.
// effect: plug-in, proc and parameter text every entry carries (none when
// empty).
void writeColourList(const TempUser& user, const std::vector<uint32_t>& colours,
                     const QStringList& effect = {});

// One row for writeList: a flat-coloured 64 x 48 picture (0xRRGGBB), the
// effect it carries (plug-in, proc and parameter text; none when empty) and
// the picture size the list records, which a replaced file can make differ.
struct ListRow
{
    uint32_t colour = 0;
    QStringList effect = {};
    QSize recorded = {64, 48};
};

// As writeColourList, a row of its own each; the pictures go to folder
// when one is given.
void writeList(const TempUser& user, const std::vector<ListRow>& rows, const QString& folder = {});

// The centre pixel (0xRRGGBB) of the desktop background published on the
// root window; windows on top do not hide it.
uint32_t backgroundCentre();
// The pixel dx, dy away from that centre.
uint32_t backgroundPixel(int dx, int dy);

// What the X server shows of a window (no compositor under Xvfb, so this is
// what a user would see); null when it cannot be read.
QImage grabWindow(uint32_t window);

// The bounding box of the pixels of one colour (0xRRGGBB) inside area of
// image; each channel may differ by tolerance, as the style's focus frame
// tints the focused row a little.
QRect colourBox(const QImage& image, const QRect& area, uint32_t colour, int tolerance = 24);

// Runs a program to its end; returns its exit code (-1 when it failed to run).
int run(const QString& program, const QStringList& arguments, QByteArray* out = nullptr,
        int msecs = 30000);

// Gives window the focus and sends it keys (xdotool's names, such as
// "ctrl+x Return"); true when both went through.
bool typeKeys(uint32_t window, const QString& keys);

// Polls condition until it holds or msecs pass; true when it held.
bool waitFor(const std::function<bool()>& condition, int msecs = 10000);

// Another X client holding Ctrl+Super+<letter> on the root window, as a
// program that took the combination first would; let go when destroyed.
class ForeignGrab
{
public:
    explicit ForeignGrab(char letter);
    ~ForeignGrab();
    ForeignGrab(const ForeignGrab&) = delete;
    ForeignGrab& operator=(const ForeignGrab&) = delete;
    bool held() const { return m_held; }
    // Lets go now.
    void release();

private:
    xcb_connection_t* m_connection = nullptr;
    bool m_held = false;
};

// A real XEmbed tray host (trayer) on the display, ready once it owns the
// tray selection, so that an icon shown after that is taken in.
class TrayHost
{
public:
    TrayHost();
    ~TrayHost();
    TrayHost(const TrayHost&) = delete;
    TrayHost& operator=(const TrayHost&) = delete;
    bool ready() const { return m_ready; }

private:
    QProcess m_process;
    bool m_ready = false;
};

// Watches the display: which top-level windows get mapped, by which process.
class XWatcher
{
public:
    XWatcher();
    ~XWatcher();
    XWatcher(const XWatcher&) = delete;
    XWatcher& operator=(const XWatcher&) = delete;

    // Windows mapped since the watcher started, read from pending events.
    std::vector<uint32_t> mappedWindows();
    // Visible top-level windows whose title contains text.
    std::vector<uint32_t> findWindows(const QString& titlePart);
    QString title(uint32_t window);
    // The process of a window, from _NET_WM_PID; 0 when unknown.
    qint64 windowPid(uint32_t window);
    // Windows mapped so far (events and current state) that belong to pid.
    std::vector<uint32_t> windowsOf(qint64 pid);

private:
    xcb_connection_t* m_connection = nullptr;
    uint32_t m_root = 0;
    std::vector<uint32_t> m_mapped;
};

enum class TitleMatch
{
    Whole,
    Start
};

// Waits for a visible window of process pid (any process when 0) whose title
// is title, or starts with it; 0 when none showed in time.
uint32_t waitForWindow(XWatcher& x, const QString& title, qint64 pid,
                       TitleMatch match = TitleMatch::Whole);

// Waits for the folder browser ("Select Folder") of process pid and chooses
// the folder name, the only thing inside the folder it shows, typed into
// its path field; false when the browser did not come up or a key could not
// be sent.
bool chooseFolderInBrowser(XWatcher& x, qint64 pid, const QString& name);

} // namespace e2e
