// Modules that misbehave run in the effect host: each fault comes back as an
// error naming the plug-in and proc, the caller's pictures keep their content,
// and the next call gets a fresh host.
#include "effects/EffectHost.h"

#include "EffectsTestSupport.h"
#include "TestFiles.h"
#include "common/ZintaraError.h"
#include "effects/EffectExecutor.h"
#include "effects/EffectHostSession.h"
#include "effects/TFXPlugins.h"
#include "effects/TKPParams.h"
#include "graphics/Bitmap32.h"

#include <QFile>
#include <QSize>
#include <chrono>
#include <gtest/gtest.h>
#include <kproc.h>
#include <signal.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

class EffectHostFaults : public ::testing::Test
{
protected:
    EffectHostFaults() : registry(GetKProcVersion())
    {
        registry.Add(testModule(QStringLiteral("faulty")));
        EffectHost::Limits limits;
        limits.invoke = 1000ms;
        limits.perMegapixel = 0ms;
        // Small, so that a picture of 1200 x 900 travels in files of its own.
        limits.exchangeLimit = size_t(1) << 20;
        registry.effectHost().setLimits(limits);
    }

    // The message the proc fails with; "" when it runs.
    QString failure(const QString& proc, Bitmap32& picture, int width = 0, int height = 0)
    {
        try {
            ApplyEffectToBitmap(picture, &registry, QStringLiteral("faulty"), proc, QString(),
                                width ? width : picture.width(),
                                height ? height : picture.height());
        } catch (const ZintaraError& error) {
            return error.message();
        }
        return QString();
    }

    TFXPlugins registry;
};

Bitmap32 pattern(int width, int height)
{
    Bitmap32 bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, 0xFF000000u | uint32_t(y * width + x));
    return bitmap;
}

bool samePixels(const Bitmap32& a, const Bitmap32& b)
{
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
        for (const Case& c : cases) {
            const Bitmap32 before = pattern(size.width(), size.height());
            Bitmap32 picture = before;
            EXPECT_EQ(failure(QString::fromLatin1(c.proc), picture, c.width, c.height), c.message)
                << c.proc << " " << size.width();
            EXPECT_TRUE(samePixels(picture, before)) << "picture changed by a failed " << c.proc;

            EXPECT_EQ(failure(QStringLiteral("Fine"), picture), QString()) << "after " << c.proc;
            EXPECT_EQ(picture.pixel(1, 0), before.pixel(1, 0) ^ 0x00FFFFFFu);
        }
    }
}

TEST_F(EffectHostFaults, AFreshHostsFirstPictureMayBeLargeAndASmallOneFollows)
{
    for (const QSize size : {QSize(1200, 900), QSize(12, 9), QSize(1300, 900)}) {
        const Bitmap32 before = pattern(size.width(), size.height());
        Bitmap32 picture = before;
        ASSERT_EQ(failure(QStringLiteral("Fine"), picture), QString()) << size.width();
        EXPECT_EQ(picture.pixel(size.width() - 1, size.height() - 1),
                  before.pixel(size.width() - 1, size.height() - 1) ^ 0x00FFFFFFu);
    }
}

TEST_F(EffectHostFaults, AHostThatDiedBetweenCallsIsReplaced)
{
    Bitmap32 picture = pattern(8, 8);
    ASSERT_EQ(failure(QStringLiteral("Fine"), picture), QString());
    const pid_t first = registry.effectHost().pid();
    ASSERT_GT(first, 0);
    kill(first, SIGKILL);
    // The call that finds it gone fails; the next runs in a new host.
    EXPECT_NE(failure(QStringLiteral("Fine"), picture), QString());
    EXPECT_EQ(failure(QStringLiteral("Fine"), picture), QString());
    EXPECT_NE(registry.effectHost().pid(), first);
    EXPECT_EQ(registry.Items(0)->ProcName(6), QStringLiteral("Resize"));
}

TEST_F(EffectHostFaults, TheModuleMayGiveTheTargetASizeOfItsOwn)
{
    for (const QSize size : {QSize(10, 7), QSize(700, 500)}) {
        const Bitmap32 source = pattern(size.width(), size.height());
        Bitmap32 target;
        RunEffect(const_cast<Bitmap32&>(source), target, &registry, QStringLiteral("faulty"),
                  QStringLiteral("Resize"), QString(), size.width(), size.height());
        ASSERT_EQ(target.width(), size.width() * 2);
        ASSERT_EQ(target.height(), size.height() + 1);
        EXPECT_EQ(target.pixel(target.width() - 1, target.height() - 1), 0xFF112233u);
        EXPECT_TRUE(samePixels(source, pattern(size.width(), size.height())));
    }
}

TEST_F(EffectHostFaults, InvokeProcHandsTheTargetOverAsItIs)
{
    TFXPlugin* plugin = registry.Items(0);
    TKPParams none;
    const Bitmap32 source = pattern(4, 3);
    Bitmap32 target = pattern(9, 9);
    plugin->InvokeProc(0, none, source, target, 4, 3);
    ASSERT_EQ(target.width(), 4);
    EXPECT_EQ(target.pixel(3, 2), source.pixel(3, 2) ^ 0x00FFFFFFu);

    Bitmap32 kept = pattern(5, 5);
    try {
        plugin->InvokeProc(2, none, source, kept, 4, 3);
        ADD_FAILURE() << "no error";
    } catch (const ZintaraError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("faulty (Abort) stopped unexpectedly (aborted)"));
    }
    EXPECT_TRUE(samePixels(kept, pattern(5, 5)));
}

TEST_F(EffectHostFaults, AWallpaperSizedExchangeGoesAfterItsIdleTimeAndComesBack)
{
    EffectHost& host = registry.effectHost();
    EffectHostSession& session = registry.effectSession();
    EffectHost::Limits limits = host.limits();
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
        EXPECT_GT(session.exchangeBytes(), EffectHostSession::kKeptExchangeBytes);
        while (session.exchangeBytes() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        EXPECT_EQ(session.exchangeBytes(), 0u) << round;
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
    TFXPlugins registry(GetKProcVersion());
    registry.LoadFolder(dir.path() + QStringLiteral("/"), QStringLiteral(".zfp"));
    ASSERT_EQ(registry.Count(), 1);
    EXPECT_EQ(registry.Items(0)->Name(), QStringLiteral("b"));
    EXPECT_EQ(registry.Items(0)->ProcCount(), 7);

    try {
        registry.Add(dir.file(QStringLiteral("a.zfp")));
        ADD_FAILURE() << "no error";
    } catch (const ZintaraError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("a stopped unexpectedly (segmentation fault)"));
    }
    EXPECT_EQ(registry.Items(0)->ProcCount(), 7);
}

TEST(EffectHost, AMissingHostProgramGivesAnEmptyRegistry)
{
    TFXPlugins registry(GetKProcVersion(), QStringLiteral("/nonexistent/zintara-effects"));
    registry.LoadFolder(sampleModuleFolder(), QStringLiteral(".zfp"));
    EXPECT_EQ(registry.Count(), 0);
}

// ZINTARA_EFFECT_TIME_LIMIT: one limit for every run, whatever the size.
TEST(EffectHost, TheEnvironmentSetsTheTimeLimitOfARun)
{
    const struct
    {
        const char* value;
        std::chrono::milliseconds invoke;
        std::chrono::milliseconds perMegapixel;
    } cases[] = {
        {"2", 2000ms, 0ms},       {"0.25", 250ms, 0ms},      {"3600", 3600000ms, 0ms},
        {"", 10000ms, 1000ms},    {"0", 10000ms, 1000ms},    {"-1", 10000ms, 1000ms},
        {"abc", 10000ms, 1000ms}, {"3601", 10000ms, 1000ms}, {"nan", 10000ms, 1000ms},
        {"inf", 10000ms, 1000ms}, {"1s", 10000ms, 1000ms},
    };
    for (const auto& c : cases) {
        qputenv("ZINTARA_EFFECT_TIME_LIMIT", c.value);
        const EffectHost::Limits limits = EffectHost::Limits::fromEnvironment();
        EXPECT_EQ(limits.invoke, c.invoke) << c.value;
        EXPECT_EQ(limits.perMegapixel, c.perMegapixel) << c.value;
    }

    // A registry made under it, with no limits of its own, holds a looping
    // module to that limit and names it.
    qputenv("ZINTARA_EFFECT_TIME_LIMIT", "0.5");
    TFXPlugins registry(GetKProcVersion());
    qunsetenv("ZINTARA_EFFECT_TIME_LIMIT");
    registry.Add(testModule(QStringLiteral("faulty")));
    Bitmap32 picture = pattern(2000, 2000);
    try {
        ApplyEffectToBitmap(picture, &registry, QStringLiteral("faulty"), QStringLiteral("Loop"),
                            QString(), 2000, 2000);
        ADD_FAILURE() << "no error";
    } catch (const ZintaraError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("faulty (Loop) did not finish within 0.5 s"));
    }
}
