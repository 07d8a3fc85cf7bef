// Modules that misbehave run in the effect host: each fault comes back as an
// error naming the plug-in and proc, the caller's pictures keep their content,
// and the next call gets a fresh host.
#include "effects/EffectHost.h"

#include "EffectsTestSupport.h"
#include "TestFiles.h"
#include "common/ZintaraError.h"
#include "effects/EffectExecutor.h"
#include "effects/EffectHostSession.h"
#include "effects/PluginModule.h"
#include "effects/PluginRegistry.h"
#include "effects/params/EffectParamList.h"
#include "graphics/Bitmap32.h"

#include <QFile>
#include <QImage>
#include <QSize>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <kproc.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Gives each test a registry of its own, and with it an effect host of its own, so a host stopped
// by one test does not carry over to the next. The limits are tight enough for a looping proc to
// be cut off after a second.
class EffectHostFaults : public ::testing::Test
{
protected:
    EffectHostFaults() : registry(GetKProcVersion())
    {
        registry.add(testModule(QStringLiteral("faulty")));
        // Starts from the default limits; the fields not set below keep their defaults.
        EffectHost::Limits limits;
        limits.invoke = 1000ms;
        // With nothing added for size, the limit stays 1 s for a large picture too, which is what
        // the expected messages of the Loop proc say.
        limits.perMegapixel = 0ms;
        // Small, so that a picture of 1200 x 900 travels in files of its own.
        limits.exchangeLimit = size_t(1) << 20;
        registry.effectHost().setLimits(limits);
    }

    // The message the proc fails with; "" when it runs.
    QString failure(const QString& proc, Bitmap32& picture, int width = 0, int height = 0)
    {
        try {
            // A width or height of 0 stands for the picture's own. The pair is the size recorded
            // for the run and does not resize the picture, which is how Overrun gets 30000 x 30000
            // beside a small target.
            applyEffect(picture, &registry, QStringLiteral("faulty"), proc, QString(),
                        width ? width : picture.width(), height ? height : picture.height());
        } catch (const ZintaraError& error) {
            return error.message();
        }
        return QString();
    }

    PluginRegistry registry;
};

// Opaque pixels numbered in row-major order, so a shifted or swapped row shows up. The number must
// stay below 2^24 or it would run into the alpha byte; the largest picture here, 2000 x 2000, ends
// at 3,999,999.
Bitmap32 pattern(int width, int height)
{
    Bitmap32 bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, 0xFF000000u | uint32_t(y * width + x));
    return bitmap;
}

// The same values as pattern(), in a QImage, because applyEffects takes its pictures in that form.
QImage imagePattern(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, 0xFF000000u | uint32_t(y * width + x));
    return image;
}

bool samePixels(const Bitmap32& a, const Bitmap32& b)
{
    // Sizes are compared first, so the loop below does not read outside b.
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

} // namespace

TEST_F(EffectHostFaults, EachFaultIsNamedAndTheNextCallRuns)
{
    struct Case
    {
        const char* proc;
        QString message;
        int width = 0, height = 0;
    };
    const Case cases[] = {
        {"Segfault", QStringLiteral("faulty (Segfault) stopped unexpectedly (segmentation fault)")},
        {"Abort", QStringLiteral("faulty (Abort) stopped unexpectedly (aborted)")},
        {"Throw", QStringLiteral("faulty (Throw) stopped unexpectedly (C++ exception: boom)")},
        {"Loop", QStringLiteral("faulty (Loop) did not finish within 1 s")},
        // Writes the entry's recorded size into a thumbnail-sized target.
        {"Overrun", QStringLiteral("faulty (Overrun) stopped unexpectedly (segmentation fault)"),
         30000, 30000},
    };
    // Both ways pictures travel: through the exchange and as files of their own.
    for (const QSize size : {QSize(120, 90), QSize(1200, 900)}) {
        // At four bytes a pixel, 120 x 90 is 43,200 bytes and fits the fixture's limit of
        // 1,048,576, while 1200 x 900 is 4,320,000 and does not.
        for (const Case& c : cases) {
            const Bitmap32 before = pattern(size.width(), size.height());
            Bitmap32 picture = before;
            EXPECT_EQ(failure(QString::fromLatin1(c.proc), picture, c.width, c.height), c.message)
                << c.proc << " " << size.width();
            EXPECT_TRUE(samePixels(picture, before)) << "picture changed by a failed " << c.proc;

            // Runs on the same picture, without resetting it: a correct result needs both a
            // working host after the fault and a picture the fault left unchanged.
            EXPECT_EQ(failure(QStringLiteral("Fine"), picture), QString()) << "after " << c.proc;
            EXPECT_EQ(picture.pixel(1, 0), before.pixel(1, 0) ^ 0x00FFFFFFu);
        }
    }
}

TEST_F(EffectHostFaults, AFreshHostsFirstPictureMayBeLargeAndASmallOneFollows)
{
    // Over the exchange limit, under it, then over it again and larger than before, so the host
    // has to change between the two ways of passing pictures in both directions.
    for (const QSize size : {QSize(1200, 900), QSize(12, 9), QSize(1300, 900)}) {
        const Bitmap32 before = pattern(size.width(), size.height());
        Bitmap32 picture = before;
        ASSERT_EQ(failure(QStringLiteral("Fine"), picture), QString()) << size.width();
        // The last pixel shows that the picture arrived and came back at its full length.
        EXPECT_EQ(picture.pixel(size.width() - 1, size.height() - 1),
                  before.pixel(size.width() - 1, size.height() - 1) ^ 0x00FFFFFFu);
    }
}

// Kills the host from outside and returns once it has ended, unreaped.
void killHost(pid_t pid)
{
    // A pid of 0 or -1 must not reach kill(): it would signal the whole process group, or every
    // process the user may signal. A failed ASSERT returns from this helper alone; the test that
    // called it goes on.
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    siginfo_t info{};
    // WNOWAIT waits for the end but leaves the exit status uncollected, so the host's owner can
    // still reap the process itself.
    ASSERT_EQ(waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT), 0);
}

// A host ended from outside while idle is found gone before the next
// request, which a new host then answers: no request fails for it, and none
// is sent to the dead one.
TEST_F(EffectHostFaults, AHostThatDiedBetweenCallsIsReplacedBeforeTheNextRequest)
{
    EffectHost& host = registry.effectHost();
    // Each entry returns its result as text, so that one loop can compare them all with the
    // expected strings. Each sends its request in a different way, and each has to notice the dead
    // host by itself.
    const std::function<QString()> requests[] = {
        // One picture, as the wallpaper and the preview run it.
        [&] {
            Bitmap32 picture = pattern(8, 8);
            const QString error = failure(QStringLiteral("Fine"), picture);
            if (error.isEmpty() && picture.pixel(1, 1) != (pattern(8, 8).pixel(1, 1) ^ 0x00FFFFFFu))
                return QStringLiteral("not inverted");
            return error;
        },
        // A question about the module.
        [&] { return registry.items(0)->procName(6); },
        // Thumbnails, several to a request.
        [&] {
            std::vector<EffectedImage> pictures(3);
            // All three share the same pattern and proc, so one comparison with the untouched
            // pattern is enough to tell whether each of them was changed.
            for (EffectedImage& picture : pictures) {
                picture.picture = imagePattern(12, 9);
                picture.effect = {QStringLiteral("faulty"), QStringLiteral("Fine"), QString()};
                picture.width = 12;
                picture.height = 9;
            }
            applyEffects(pictures, &registry);
            for (const EffectedImage& picture : pictures)
                if (picture.error || picture.picture.pixel(0, 0) == imagePattern(12, 9).pixel(0, 0))
                    return QStringLiteral("a thumbnail failed");
            return QString();
        },
    };
    // The picture requests return an empty string on success; the question returns the name of
    // proc 6.
    const QString expected[] = {QString(), QStringLiteral("Resize"), QString()};
    // Makes sure that a host is running and has a valid pid before the first round kills it. Later
    // rounds kill the host that the round before brought up.
    Bitmap32 warm = pattern(8, 8);
    ASSERT_EQ(failure(QStringLiteral("Fine"), warm), QString());
    for (size_t i = 0; i < std::size(requests); ++i) {
        SCOPED_TRACE(i);
        const pid_t old = host.pid();
        killHost(old);
        // Read after the kill and before the request. The count belongs to the EffectHost object
        // and carries on when the process is replaced, so the difference covers the new host's
        // load as well as the request.
        const uint64_t sent = host.requestsSent();
        EXPECT_EQ(requests[i](), expected[i]);
        EXPECT_NE(host.pid(), old);
        EXPECT_GT(host.pid(), 0);
        // Loading the module into the new host, then the request itself.
        EXPECT_EQ(host.requestsSent() - sent, 2u);
    }
}

namespace {

// Whether the process has ended (gone, or a zombie no one has reaped yet).
bool processEnded(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // No stat file to open means that the process has ended and has been reaped.
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray fields = stat.readAll();
    // The second field is the program name in parentheses, and it may itself contain spaces or a
    // closing parenthesis, so the search runs from the end. The state letter follows after one
    // space: in "123 (a b) Z 1" the parenthesis is at 8 and the letter at 10.
    const qsizetype end = fields.lastIndexOf(')');
    // Text without a parenthesis, such as an empty read when the process goes away between open
    // and read, also counts as ended.
    return end < 0 || fields.mid(end + 2, 1) == "Z";
}

} // namespace

// A host started from a thread that has ended since (the background load of
// the modules) serves on; it ends with the program that started it.
TEST(EffectHost, AHostOutlivesTheThreadThatStartedItButNotTheProgram)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The child plays the program: it has a registry and host of its own, so it can be killed
    // without ending the test runner.
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        // The child never returns into the test runner.
        close(fds[0]);
        // Sent as it is when something throws, so the parent gets a full report with a pid of -1
        // and fails the check on it instead of waiting.
        int32_t report[] = {-1, -1};
        try {
            PluginRegistry registry(GetKProcVersion());
            // join() makes sure that the starting thread has ended before the effect runs. This
            // matters on Linux because a parent-death signal is tied to the thread that created
            // the child, not to its whole process.
            std::thread([&registry] { registry.add(testModule(QStringLiteral("faulty"))); }).join();
            Bitmap32 picture(4, 4);
            applyEffect(picture, &registry, QStringLiteral("faulty"), QStringLiteral("Fine"),
                        QString(), 4, 4);
            report[0] = registry.effectHost().pid();
            report[1] = int32_t(registry.effectHost().generation());
            if (write(fds[1], report, sizeof report) != ssize_t(sizeof report))
                _exit(1);
            // Stays alive until the parent kills it. SIGKILL runs no destructors, so the registry
            // gets no chance to shut its host down in order, and the host has to notice the end by
            // itself.
            for (;;)
                pause();
        } catch (...) {
            if (write(fds[1], report, sizeof report) != ssize_t(sizeof report))
                _exit(1);
        }
        _exit(1);
    }
    // The parent's own write end has to be closed, or read() could not reach end of file if the
    // child ended without reporting.
    close(fds[1]);
    int32_t report[2] = {};
    const ssize_t got = read(fds[0], report, sizeof report);
    close(fds[0]);
    const auto endProgram = [program] {
        kill(program, SIGKILL);
        int status;
        waitpid(program, &status, 0);
    };
    if (got != ssize_t(sizeof report)) {
        endProgram();
        FAIL() << "no report from the program";
    }
    const pid_t host = report[0];
    EXPECT_GT(host, 0);
    EXPECT_EQ(report[1], 1) << "the host was replaced after its thread ended";

    endProgram();
    // The host is a grandchild, which waitpid() cannot wait for here, so its state is polled with
    // a deadline.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!processEnded(host) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(processEnded(host)) << "the host outlived the program";
}

TEST_F(EffectHostFaults, TheModuleMayGiveTheTargetASizeOfItsOwn)
{
    // 10 x 7 is 280 bytes and comes back as 20 x 8. 700 x 500 is 1,400,000 bytes, above the
    // fixture's exchange limit, and comes back as 1400 x 501.
    for (const QSize size : {QSize(10, 7), QSize(700, 500)}) {
        const Bitmap32 source = pattern(size.width(), size.height());
        Bitmap32 target;
        // runEffect takes a source that is not const; the samePixels check below shows that this
        // one is not written to.
        runEffect(const_cast<Bitmap32&>(source), target, &registry, QStringLiteral("faulty"),
                  QStringLiteral("Resize"), QString(), size.width(), size.height());
        ASSERT_EQ(target.width(), size.width() * 2);
        ASSERT_EQ(target.height(), size.height() + 1);
        EXPECT_EQ(target.pixel(target.width() - 1, target.height() - 1), 0xFF112233u);
        EXPECT_TRUE(samePixels(source, pattern(size.width(), size.height())));
    }
}

TEST_F(EffectHostFaults, InvokeProcHandsTheTargetOverAsItIs)
{
    PluginModule* plugin = registry.items(0);
    EffectParamList none;
    const Bitmap32 source = pattern(4, 3);
    Bitmap32 target = pattern(9, 9);
    // Proc 0 is given a 9 x 9 target and it comes back 4 wide, like the source. Pixel (3, 2) has
    // index 11, so 0xFF00000B becomes 0xFFFFFFF4.
    plugin->invokeProc(0, none, source, target, 4, 3);
    ASSERT_EQ(target.width(), 4);
    EXPECT_EQ(target.pixel(3, 2), source.pixel(3, 2) ^ 0x00FFFFFFu);

    Bitmap32 kept = pattern(5, 5);
    try {
        // The target differs in size from the source, so both a resize and a partial write by the
        // failed run would show in the comparison below.
        plugin->invokeProc(2, none, source, kept, 4, 3);
        ADD_FAILURE() << "no error";
    } catch (const ZintaraError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("faulty (Abort) stopped unexpectedly (aborted)"));
    }
    EXPECT_TRUE(samePixels(kept, pattern(5, 5)));
}

// Many pictures to a request: each ends as it would alone, whatever the
// runs before and after it do to the host.
TEST_F(EffectHostFaults, PicturesSharingRequestsEachEndAsTheyWouldAlone)
{
    struct Case
    {
        const char* plugin;
        const char* proc;
        QString message; // empty: inverted
        // True when the module itself stopped or overran its time, which arrives as
        // EffectModuleFault; false for a plug-in or proc that could not be found, which is another
        // ZintaraError.
        bool fault = false;
        QSize size = QSize(12, 9);
    };
    // The order matters: runs of Fine stand between the faults, so the batch has to go on with a
    // fresh host several times without losing or repeating a picture.
    const Case cases[] = {
        {"faulty", "Fine", {}},
        {"faulty", "Segfault",
         QStringLiteral("faulty (Segfault) stopped unexpectedly (segmentation fault)"), true},
        {"faulty", "Fine", {}, false, QSize(1, 1)},
        {"faulty", "Throw",
         QStringLiteral("faulty (Throw) stopped unexpectedly (C++ exception: boom)"), true},
        {"faulty", "Fine", {}, false, QSize(120, 90)},
        {"faulty", "Loop", QStringLiteral("faulty (Loop) did not finish within 1 s"), true},
        // Too large to share a request: it goes alone, between the others.
        {"faulty", "Fine", {}, false, QSize(1100, 1000)},
        {"faulty", "Abort", QStringLiteral("faulty (Abort) stopped unexpectedly (aborted)"), true},
        {"faulty", "Nothing", QStringLiteral("Can't locate Nothing proc in faulty")},
        {"missing", "Fine", QStringLiteral("Can't locate plug-in : missing")},
        {"faulty", "Fine", {}, false, QSize(7, 300)},
    };
    std::vector<EffectedImage> pictures;
    for (const Case& c : cases) {
        EffectedImage picture;
        picture.picture = imagePattern(c.size.width(), c.size.height());
        picture.effect = {QString::fromLatin1(c.plugin), QString::fromLatin1(c.proc), QString()};
        picture.width = c.size.width();
        picture.height = c.size.height();
        pictures.push_back(picture);
    }
    // Does not throw for a picture that fails: its error is stored in that picture's entry, and
    // the others still run.
    applyEffects(pictures, &registry);

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const QImage before = imagePattern(c.size.width(), c.size.height());
        const EffectedImage& picture = pictures[i];
        if (c.message.isEmpty()) {
            EXPECT_FALSE(picture.error) << i;
            // ASSERT, because the pixel check below would read outside an image of the wrong size.
            ASSERT_EQ(picture.picture.size(), c.size) << i;
            const QPoint last(c.size.width() - 1, c.size.height() - 1);
            EXPECT_EQ(picture.picture.pixel(last), before.pixel(last) ^ 0x00FFFFFFu) << i;
            continue;
        }
        ASSERT_TRUE(picture.error) << i;
        try {
            // The handler for EffectModuleFault has to come before the one for ZintaraError, which
            // would take these faults as well, as failure() shows.
            std::rethrow_exception(picture.error);
        } catch (const EffectModuleFault& error) {
            EXPECT_TRUE(c.fault) << i;
            EXPECT_EQ(error.message(), c.message) << i;
        } catch (const ZintaraError& error) {
            EXPECT_FALSE(c.fault) << i;
            EXPECT_EQ(error.message(), c.message) << i;
        }
        EXPECT_EQ(picture.picture, before) << "picture changed by a failed " << c.proc;
    }
}

// Read in place or converted, written in place or copied when the module
// chose its own size: the same images as one picture at a time gives.
TEST_F(EffectHostFaults, PicturesSharingRequestsKeepTheirFormatAsOneAtATimeDoes)
{
    std::vector<EffectedImage> pictures;
    std::vector<QImage> expected;
    // Four formats with two procs each make eight pictures. RGB888 has three bytes a pixel and
    // cannot be read as 32-bit pixels in place; Resize returns 18 x 6 for 9 x 5, so its result
    // cannot go back into the old buffer.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32,
                                        QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888})
        for (const char* proc : {"Fine", "Resize"}) {
            QImage source = imagePattern(9, 5).convertToFormat(format);
            QImage alone = source;
            applyEffect(alone, &registry, QStringLiteral("faulty"), QString::fromLatin1(proc),
                        QString(), 9, 5);
            expected.push_back(alone);
            EffectedImage picture;
            picture.picture = source;
            picture.effect = {QStringLiteral("faulty"), QString::fromLatin1(proc), QString()};
            picture.width = 9;
            picture.height = 5;
            pictures.push_back(picture);
        }
    // QImage copies share their pixels until one of them detaches, so these start with the same
    // buffers as pictures. A write that skipped the detach would show up here.
    const std::vector<EffectedImage> given = pictures;
    applyEffects(pictures, &registry);
    for (size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_FALSE(pictures[i].error) << i;
        EXPECT_EQ(pictures[i].picture.format(), expected[i].format()) << i;
        EXPECT_EQ(pictures[i].picture, expected[i]) << i;
        // Without this, the comparison with expected would also hold if neither way had run the
        // effect.
        EXPECT_NE(pictures[i].picture, given[i].picture) << i;
        // The caller's own copy of the picture is not written through.
        EXPECT_EQ(given[i].picture, imagePattern(9, 5).convertToFormat(given[i].picture.format()))
            << i;
    }
}

TEST_F(EffectHostFaults, AScreenOfThumbnailsIsOneRequestAndEachRunHasTheWholeLimit)
{
    EffectHost& host = registry.effectHost();
    // Runs once beforehand so that the host is up with its module loaded; otherwise a load could
    // be counted with the one request expected below.
    Bitmap32 warm = pattern(4, 4);
    ASSERT_EQ(failure(QStringLiteral("Fine"), warm), QString());

    // "Slow" takes 400 ms: four of them run past the one second a run has,
    // and none of them does.
    std::vector<EffectedImage> pictures;
    // Twelve sources and twelve targets of 43,200 bytes each make 1,036,800 bytes of pixels, just
    // below the fixture's limit of 1,048,576. One more picture, or a larger size, would go past
    // it.
    for (int i = 0; i < 12; ++i) {
        EffectedImage picture;
        picture.picture = imagePattern(120, 90);
        picture.effect = {QStringLiteral("faulty"),
                          i % 3 == 0 ? QStringLiteral("Slow") : QStringLiteral("Fine"), QString()};
        picture.width = 1920;
        picture.height = 1080;
        pictures.push_back(picture);
    }
    const uint64_t before = host.requestsSent();
    const pid_t pid = host.pid();
    applyEffects(pictures, &registry);
    EXPECT_EQ(host.requestsSent() - before, 1u);
    // The same pid shows that no run was taken for a timeout, which would have cost the host.
    EXPECT_EQ(host.pid(), pid);
    for (const EffectedImage& picture : pictures) {
        EXPECT_FALSE(picture.error);
        EXPECT_EQ(picture.picture.pixel(119, 89),
                  imagePattern(120, 90).pixel(119, 89) ^ 0x00FFFFFFu);
    }

    // A host ended from outside while idle is not the pictures' fault: a
    // fresh one runs them all.
    kill(pid, SIGKILL);
    // The first pass left the pictures inverted, and a second inversion would bring back the
    // original pattern and fail the check below.
    for (EffectedImage& picture : pictures)
        picture.picture = imagePattern(120, 90);
    // Unlike killHost(), nothing waits for the process to end, so it may still be ending when this
    // call begins.
    applyEffects(pictures, &registry);
    EXPECT_NE(host.pid(), pid);
    for (const EffectedImage& picture : pictures) {
        EXPECT_FALSE(picture.error);
        EXPECT_EQ(picture.picture.pixel(0, 0), imagePattern(120, 90).pixel(0, 0) ^ 0x00FFFFFFu);
    }
}

TEST_F(EffectHostFaults, AWallpaperSizedExchangeGoesAfterItsIdleTimeAndComesBack)
{
    EffectHost& host = registry.effectHost();
    EffectHostSession& session = registry.effectSession();
    EffectHost::Limits limits = host.limits();
    // Puts back the default in place of the fixture's 1 MiB, so that a picture of this size goes
    // through the exchange and not through files.
    limits.exchangeLimit = EffectHost::Limits().exchangeLimit;
    limits.exchangeIdle = 1s;
    host.setLimits(limits);
    // 1600 x 1200, source and target: 15 MB through the exchange.
    for (int round = 0; round < 2; ++round) {
        const Bitmap32 before = pattern(1600, 1200);
        Bitmap32 picture = before;
        ASSERT_EQ(failure(QStringLiteral("Fine"), picture), QString()) << round;
        EXPECT_EQ(picture.pixel(1599, 1199), before.pixel(1599, 1199) ^ 0x00FFFFFFu);
        const pid_t pid = host.pid();
        // Let go on both sides, the host running on; the next picture gets
        // a new exchange.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        // Shows that the exchange was really used and had grown past the size that is kept;
        // without it, the wait for 0 could pass at once. It has to run before the idle second is
        // over.
        EXPECT_GT(session.exchangeBytes(), EffectHostSession::kKeptExchangeBytes);
        while (session.exchangeBytes() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        EXPECT_EQ(session.exchangeBytes(), 0u) << round;
        // The memory is let go without ending the host.
        EXPECT_EQ(host.pid(), pid);
    }
}

TEST(EffectHost, AModuleThatCrashesWhileLoadingIsLeftOut)
{
    TestDir dir;
    ASSERT_TRUE(QFile::copy(testModule(QStringLiteral("faulty_on_load")),
                            dir.file(QStringLiteral("a.zfp"))));
    ASSERT_TRUE(
        QFile::copy(testModule(QStringLiteral("faulty")), dir.file(QStringLiteral("b.zfp"))));
    PluginRegistry registry(GetKProcVersion());
    registry.loadFolder(dir.path() + QStringLiteral("/"), QStringLiteral(".zfp"));
    // loadFolder leaves out the crashing module without throwing, and the one after it still
    // loads. ASSERT, because items(0) is used next.
    ASSERT_EQ(registry.count(), 1);
    EXPECT_EQ(registry.items(0)->name(), QStringLiteral("b"));
    EXPECT_EQ(registry.items(0)->procCount(), 9);

    try {
        // Added on its own, the same file does throw, and the message carries the name taken from
        // the file, with no proc.
        registry.add(dir.file(QStringLiteral("a.zfp")));
        ADD_FAILURE() << "no error";
    } catch (const ZintaraError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("a stopped unexpectedly (segmentation fault)"));
    }
    // The crash ended the host that held b, so this answer needs b to work in a new one.
    EXPECT_EQ(registry.items(0)->procCount(), 9);
}

TEST(EffectHost, AMissingHostProgramGivesAnEmptyRegistry)
{
    // The second argument is the path of the host program. Loading a folder without one leaves the
    // registry empty and does not throw.
    PluginRegistry registry(GetKProcVersion(), QStringLiteral("/nonexistent/zintara-effects"));
    registry.loadFolder(sampleModuleFolder(), QStringLiteral(".zfp"));
    EXPECT_EQ(registry.count(), 0);
}

// ZINTARA_EFFECT_TIME_LIMIT: one limit for every run, whatever the size, and
// for loading and every question.
TEST(EffectHost, TheEnvironmentSetsTheTimeLimitOfARun)
{
    const struct
    {
        const char* value;
        std::chrono::milliseconds invoke;
        std::chrono::milliseconds perMegapixel;
        std::chrono::milliseconds questions;
    } cases[] = {
        {"2", 2000ms, 0ms, 2000ms},          {"0.25", 250ms, 0ms, 250ms},
        {"3600", 3600000ms, 0ms, 3600000ms}, {"", 10000ms, 1000ms, 10000ms},
        {"0", 10000ms, 1000ms, 10000ms},     {"-1", 10000ms, 1000ms, 10000ms},
        {"abc", 10000ms, 1000ms, 10000ms},   {"3601", 10000ms, 1000ms, 10000ms},
        {"nan", 10000ms, 1000ms, 10000ms},   {"inf", 10000ms, 1000ms, 10000ms},
        {"1s", 10000ms, 1000ms, 10000ms},
    };
    // The value is in seconds and may be a fraction; 3600 is accepted and 3601 is not. Zero,
    // negative, non-finite and empty values, and a number with text after it, give the defaults.
    // An accepted value also sets the allowance per megapixel to 0.
    for (const auto& c : cases) {
        qputenv("ZINTARA_EFFECT_TIME_LIMIT", c.value);
        const EffectHost::Limits limits = EffectHost::Limits::fromEnvironment();
        EXPECT_EQ(limits.invoke, c.invoke) << c.value;
        EXPECT_EQ(limits.perMegapixel, c.perMegapixel) << c.value;
        EXPECT_EQ(limits.questions, c.questions) << c.value;
    }

    // A registry made under it, with no limits of its own, holds a looping
    // module to that limit and names it.
    qputenv("ZINTARA_EFFECT_TIME_LIMIT", "0.5");
    PluginRegistry registry(GetKProcVersion());
    // Unset before the module is added, so the limit must have been taken when the registry was
    // made. It also keeps the setting from reaching later tests in this process.
    qunsetenv("ZINTARA_EFFECT_TIME_LIMIT");
    registry.add(testModule(QStringLiteral("faulty")));
    // Four megapixels, so an allowance added for size would show in the message, which still has
    // to say 0.5 s.
    Bitmap32 picture = pattern(2000, 2000);
    try {
        applyEffect(picture, &registry, QStringLiteral("faulty"), QStringLiteral("Loop"), QString(),
                    2000, 2000);
        ADD_FAILURE() << "no error";
    } catch (const ZintaraError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("faulty (Loop) did not finish within 0.5 s"));
    }
}
