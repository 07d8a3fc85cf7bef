/*
 * Checks how runEffect, applyEffect and invokeProcWithParams hand pictures and parameters to a
 * plug-in proc. The fixture adds a probe module to a registry before each test; a call then leaves
 * a record of the sizes and values it received, which the test reads back through last(). The
 * procs whose pixels are checked invert the colour and keep the alpha, so expected results follow
 * from the source. runEffect sizes the target to the source first, while invokeProcWithParams
 * leaves the target as it is.
 */
#include "effects/EffectExecutor.h"

#include "EffectsTestSupport.h"
#include "TestFiles.h"
#include "common/ZintaraError.h"
#include "effects/PluginRegistry.h"
#include "effects/params/EffectParamList.h"
#include "graphics/Bitmap32.h"
#include "probe.h"

#include <QFile>
#include <QImage>
#include <cstring>
#include <gtest/gtest.h>

namespace {

class EffectExecutor : public ::testing::Test
{
protected:
    EffectExecutor() : registry(GetKProcVersion())
    {
        registry.add(testModule(QStringLiteral("probe")));
    }

    ProbeRecord last() const
    {
        const ProbeRecord record = records.last();
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; the
        // record comes back even when the check fails.
        EXPECT_EQ(record.calls, 1) << "the probe never ran";
        return record;
    }

    // The message runEffect fails with; "" when it runs.
    QString failure(const QString& plugin, const QString& proc)
    {
        // The two sizes differ so that a target still 5 wide after the error shows that it had not
        // yet been sized to the source.
        Bitmap32 source(2, 2), target(5, 5);
        try {
            runEffect(source, target, &registry, plugin, proc, QString(), 2, 2);
        } catch (const ZintaraError& error) {
            EXPECT_EQ(target.width(), 5) << "target touched before the failure";
            return error.message();
        }
        return QString();
    }

    // Declared before registry, so it is built first and destroyed last, and is in place before
    // the constructor body adds the module.
    ProbeRecords records;
    PluginRegistry registry;
};

Bitmap32 filled(int width, int height, uint32_t value)
{
    Bitmap32 bitmap(width, height);
    // Each pixel adds its row-major index to the start value: in a 3 x 2 bitmap, pixel (2, 1) gets
    // value + 5.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, value + uint32_t(y * width + x));
    return bitmap;
}

} // namespace

TEST_F(EffectExecutor, MissingPluginOrProcIsNamed)
{
    // Plug-in and proc names must match in case, and the plug-in is looked up first: with both
    // names empty, its message is the one given.
    EXPECT_EQ(failure(QStringLiteral("Probe"), QStringLiteral("Probe")),
              QStringLiteral("Can't locate plug-in : Probe"));
    EXPECT_EQ(failure(QStringLiteral("probe"), QStringLiteral("PROBE")),
              QStringLiteral("Can't locate PROBE proc in probe"));
    EXPECT_EQ(failure(QString(), QString()), QStringLiteral("Can't locate plug-in : "));
    EXPECT_EQ(failure(QStringLiteral("probe"), QStringLiteral("Probe")), QString());

    Bitmap32 source(1, 1), target;
    EXPECT_THROW(runEffect(source, target, nullptr, QStringLiteral("probe"),
                           QStringLiteral("Probe"), QString(), 1, 1),
                 ZintaraError);
}

TEST_F(EffectExecutor, TargetTakesTheSourceSizeBeforeTheCall)
{
    Bitmap32 source = filled(1, 1, 0xFF102030), target(7, 3);
    runEffect(source, target, &registry, QStringLiteral("probe"), QStringLiteral("NoParams"),
              QString(), 1, 1);
    const ProbeRecord seen = last();
    EXPECT_EQ(seen.index, 1);
    EXPECT_EQ(seen.targetWidth, 1);
    EXPECT_EQ(seen.targetHeight, 1);
    EXPECT_TRUE(seen.blockWasNull);
    ASSERT_EQ(target.width(), 1);
    EXPECT_EQ(target.pixel(0, 0), 0xFFEFDFCFu);
}

TEST_F(EffectExecutor, RecordCarriesTheEntrysSizeNotTheSources)
{
    Bitmap32 source = filled(40, 30, 0), target;
    // 4000 x 3000 is passed on for the module to read; it has no effect on the bitmaps, which both
    // stay 40 x 30.
    runEffect(source, target, &registry, QStringLiteral("probe"), QStringLiteral("Mix"), QString(),
              4000, 3000);
    const ProbeRecord seen = last();
    EXPECT_EQ(seen.imageWidth, 4000);
    EXPECT_EQ(seen.imageHeight, 3000);
    EXPECT_EQ(seen.sourceWidth, 40);
    EXPECT_EQ(seen.sourceHeight, 30);
    EXPECT_EQ(seen.targetWidth, 40);
    EXPECT_EQ(seen.targetHeight, 30);
}

TEST_F(EffectExecutor, EmptyValuesGiveTheDefinitionsDefaults)
{
    Bitmap32 source(2, 2), target;
    // The value gone sets none of the fields checked below and does not stop the run.
    runEffect(source, target, &registry, QStringLiteral("probe"), QStringLiteral("Probe"),
              QStringLiteral("gone=1;"), 2, 2);
    const ProbeRecord seen = last();
    EXPECT_FALSE(seen.blockWasNull);
    EXPECT_EQ(seen.b, 7);
    EXPECT_EQ(seen.f, 1);
    EXPECT_EQ(seen.p, 40);
    EXPECT_EQ(seen.i, -5);
    EXPECT_EQ(seen.c, 255);
    EXPECT_EQ(seen.d, 2.5);
    EXPECT_STREQ(seen.s, "a=b");
    EXPECT_STREQ(seen.n, "/tmp/x");
}

TEST_F(EffectExecutor, ValuesReachTheModule)
{
    Bitmap32 source(2, 2), target;
    // Parameter names match in either case, and a byte out of range is clamped: B=300 gives 255.
    // The $ prefix means hexadecimal, -3E2 is -300, and é arrives as its two UTF-8 bytes. The
    // empty n= replaces the default /tmp/x instead of falling back to it.
    runEffect(source, target, &registry, QStringLiteral("probe"), QStringLiteral("Probe"),
              QStringLiteral("B=300;f=False;P=99;i=$7FFFFFFF;c=-1;d=-3E2;s=é;n=;"), 2, 2);
    const ProbeRecord seen = last();
    EXPECT_EQ(seen.b, 255);
    EXPECT_EQ(seen.f, 0);
    EXPECT_EQ(seen.p, 99);
    EXPECT_EQ(seen.i, INT32_MAX);
    EXPECT_EQ(seen.c, -1);
    EXPECT_EQ(seen.d, -300.0);
    EXPECT_STREQ(seen.s, "\xc3\xa9");
    EXPECT_STREQ(seen.n, "");
}

TEST_F(EffectExecutor, ApplyEffectToBitmapReplacesThePictureOnlyOnSuccess)
{
    Bitmap32 picture = filled(3, 2, 0xFF000000);
    applyEffect(picture, &registry, QStringLiteral("probe"), QStringLiteral("Mix"), QString(), 3,
                2);
    ASSERT_EQ(picture.width(), 3);
    // Index 1 * 3 + 2 = 5 makes the source pixel 0xFF000005, which inverts to 0xFFFFFFFA.
    EXPECT_EQ(picture.pixel(2, 1), 0xFFFFFFFFu ^ 5u);

    const Bitmap32 before = picture;
    EXPECT_THROW(applyEffect(picture, &registry, QStringLiteral("probe"), QStringLiteral("nothing"),
                             QString(), 3, 2),
                 ZintaraError);
    ASSERT_EQ(picture.width(), 3);
    EXPECT_EQ(picture.pixel(2, 1), before.pixel(2, 1));
}

TEST_F(EffectExecutor, ApplyEffectToImageKeepsTheImagesFormat)
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    applyEffect(image, &registry, QStringLiteral("probe"), QStringLiteral("Mix"), QString(), 4, 2);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.size(), QSize(4, 2));
    EXPECT_EQ(image.pixelColor(3, 1), QColor(245, 235, 225));
}

TEST_F(EffectExecutor, SourceAndTargetMayBeOneBitmap)
{
    Bitmap32 both = filled(2, 1, 0xFF000010);
    runEffect(both, both, &registry, QStringLiteral("probe"), QStringLiteral("Mix"), QString(), 2,
              1);
    // The source pixel was 0xFF000011, so reading it after an early overwrite of the shared bitmap
    // would give another result.
    EXPECT_EQ(both.pixel(1, 0), 0xFFFFFFEEu);
}

TEST_F(EffectExecutor, InvokeWithParamsHandsTheTargetOverAsItIs)
{
    PluginModule& plugin = *registry.items(0);
    EffectParamList params;
    params.loadDefinition(plugin.paramDefinition(0));
    params.loadValues(QStringLiteral("b=9;s=edited;"));
    // Source, target and recorded size all differ, so the record shows which of them each field
    // was taken from.
    Bitmap32 source = filled(4, 4, 0xFF000000), target(2, 3);
    invokeProcWithParams(plugin, 0, params, {640, 480, &source, &target});
    const ProbeRecord seen = last();
    EXPECT_EQ(seen.imageWidth, 640);
    EXPECT_EQ(seen.imageHeight, 480);
    EXPECT_EQ(seen.targetWidth, 2) << "the target was resized for the module";
    EXPECT_EQ(seen.targetHeight, 3);
    EXPECT_EQ(seen.b, 9);
    EXPECT_STREQ(seen.s, "edited");
    EXPECT_EQ(target.width(), 2);

    EffectParamList none;
    invokeProcWithParams(plugin, 1, none, {4, 4, &source, &target});
    EXPECT_TRUE(last().blockWasNull);
}
