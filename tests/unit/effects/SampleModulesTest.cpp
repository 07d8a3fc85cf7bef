#include "EffectsTestSupport.h"
#include "TestFiles.h"
#include "effects/EffectExecutor.h"
#include "effects/PluginRegistry.h"
#include "effects/params/EffectParamList.h"
#include "graphics/Bitmap32.h"
#include "graphics/codecs/BmpReader.h"
#include "graphics/BmpWriter.h"

#include <QMap>
#include <QSet>
#include <QSize>
#include <functional>
#include <gtest/gtest.h>

namespace {

class SampleModules : public ::testing::Test
{
protected:
    SampleModules() : registry(GetKProcVersion())
    {
        registry.loadFolder(sampleModuleFolder(), QStringLiteral(".zfp"));
    }

    Bitmap32 run(const Bitmap32& picture, const QString& plugin, const QString& proc,
                 const QString& values, int width = 0, int height = 0)
    {
        Bitmap32 copy = picture;
        applyEffect(copy, &registry, plugin, proc, values, width ? width : picture.width(),
                    height ? height : picture.height());
        return copy;
    }

    HostServicesInstalled host;
    PluginRegistry registry;
};

uint32_t argb(int a, int r, int g, int b)
{
    return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}
int red(uint32_t p)
{
    return int(p >> 16 & 0xFF);
}
int green(uint32_t p)
{
    return int(p >> 8 & 0xFF);
}
int blue(uint32_t p)
{
    return int(p & 0xFF);
}
int brightness(uint32_t p)
{
    return red(p) + green(p) + blue(p);
}

// A picture with some structure: a gradient with a bright square.
Bitmap32 picture(int width, int height)
{
    Bitmap32 bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y,
                            argb(255, (x * 255) / std::max(width - 1, 1),
                                 (y * 255) / std::max(height - 1, 1), 128));
    for (int y = height / 4; y < height / 2; ++y)
        for (int x = width / 4; x < width / 2; ++x)
            bitmap.setPixel(x, y, argb(255, 255, 255, 255));
    return bitmap;
}

// Values for every parameter of a definition: the lowest, the highest or
// odd ones a hand-edited list could hold.
QString extremeValues(const QString& definition, int variant, const QString& file)
{
    EffectParamList params(QStringLiteral("."));
    params.loadDefinition(definition);
    QString text;
    for (int i = 0; i < params.count(); ++i) {
        const EffectParam* param = params.items(i);
        QString value;
        switch (param->Kind()) {
        case 1:
        case 2:
        case 3:
            value = variant == 0 ? QStringLiteral("0") : QStringLiteral("255");
            break;
        case 4:
        case 5:
            value = variant == 0   ? QStringLiteral("-2147483648")
                    : variant == 1 ? QStringLiteral("2147483647")
                                   : QStringLiteral("-1");
            break;
        case 6:
            value = variant == 0   ? QStringLiteral("-1E300")
                    : variant == 1 ? QStringLiteral("1E300")
                                   : QStringLiteral("1E-300");
            break;
        case 7:
            value = variant == 0 ? QString() : QString(3000, QChar(0x00E9)) + QStringLiteral("~\t");
            break;
        case 8:
            value = variant == 0   ? QStringLiteral("/nowhere/x.bmp")
                    : variant == 1 ? file
                                   : QStringLiteral("/");
            break;
        }
        text += param->name() + QLatin1Char('=') + value + QLatin1Char(';');
    }
    return text;
}

} // namespace

TEST_F(SampleModules, AllLoadAndTogetherUseEveryKind)
{
    QStringList names;
    QSet<int> kinds;
    QMap<QString, QSet<QString>> groups; // group -> modules
    for (int i = 0; i < registry.count(); ++i) {
        const PluginModule* plugin = registry.items(i);
        names << plugin->name();
        EXPECT_FALSE(plugin->infoTitle().isEmpty());
        for (int j = 0; j < plugin->procCount(); ++j) {
            EffectParamList params(QStringLiteral("."));
            params.loadDefinition(plugin->paramDefinition(j));
            for (int k = 0; k < params.count(); ++k)
                kinds << params.items(k)->Kind();
            groups[plugin->procGroup(j)] << plugin->name();
        }
    }
    EXPECT_EQ(names, (QStringList{"blur", "caption", "color", "light", "overlay", "stylize"}));
    EXPECT_EQ(kinds, (QSet<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(groups.value(QStringLiteral("Color")), (QSet<QString>{"color", "light"}));
}

// Every proc on pictures from 1 x 1 up, with its defaults and with extreme
// values; under AddressSanitizer this is where a module's slip shows.
TEST_F(SampleModules, EveryProcRunsOnAnySizeAndValue)
{
    TestDir dir;
    const QString overlayFile = dir.file(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(BmpWriter::writeFile(picture(9, 5), overlayFile));
    const QSize sizes[] = {{1, 1}, {1, 7}, {7, 1}, {2, 3}, {33, 17}, {64, 48}};
    int procs = 0;
    for (int i = 0; i < registry.count(); ++i) {
        const PluginModule* plugin = registry.items(i);
        for (int j = 0; j < plugin->procCount(); ++j) {
            const QString proc = plugin->procName(j);
            ++procs;
            const QString definition = plugin->paramDefinition(j);
            const QString valueTexts[] = {QString(), extremeValues(definition, 0, overlayFile),
                                          extremeValues(definition, 1, overlayFile),
                                          extremeValues(definition, 2, overlayFile)};
            for (const QSize size : sizes) {
                const Bitmap32 source = picture(size.width(), size.height());
                for (const QString& values : valueTexts) {
                    for (int recorded : {size.width(), size.width() * 25, 0}) {
                        const Bitmap32 result =
                            run(source, plugin->name(), proc, values, recorded, size.height());
                        EXPECT_EQ(result.width(), size.width()) << proc.toStdString();
                        EXPECT_EQ(result.height(), size.height()) << proc.toStdString();
                    }
                }
            }
            // An empty picture stays empty.
            EXPECT_TRUE(run(Bitmap32(), plugin->name(), proc, QString()).isEmpty());
        }
    }
    EXPECT_EQ(procs, 12);
}

TEST_F(SampleModules, EachEffectShowsInThePixels)
{
    TestDir dir;
    Bitmap32 greenSquare(4, 4);
    greenSquare.fill(argb(255, 0, 255, 0));
    const QString greenFile = dir.file(QStringLiteral("green.bmp"));
    ASSERT_TRUE(BmpWriter::writeFile(greenSquare, greenFile));

    const Bitmap32 source = picture(64, 48);
    const uint32_t orange = argb(255, 240, 130, 20);
    Bitmap32 flat(64, 48);
    flat.fill(orange);

    using Check = std::function<void(const Bitmap32& before, const Bitmap32& after)>;
    const struct
    {
        const char* plugin;
        const char* proc;
        QString values;
        const Bitmap32* input;
        Check check;
    } cases[] = {
        {"color",
         "Grayscale",
         {},
         &flat,
         [](const Bitmap32&, const Bitmap32& a) {
             EXPECT_EQ(red(a.pixel(5, 5)), green(a.pixel(5, 5)));
             EXPECT_EQ(green(a.pixel(5, 5)), blue(a.pixel(5, 5)));
         }},
        {"color",
         "Invert",
         {},
         &flat,
         [&](const Bitmap32&, const Bitmap32& a) {
             EXPECT_EQ(a.pixel(0, 0), argb(255, 15, 125, 235));
         }},
        {"color",
         "Sepia",
         {},
         &flat,
         [](const Bitmap32&, const Bitmap32& a) {
             const uint32_t p = a.pixel(3, 3);
             EXPECT_GE(red(p), green(p));
             EXPECT_GE(green(p), blue(p));
             EXPECT_GT(blue(p), 20);
         }},
        {"color", "Sepia", QStringLiteral("Amount=0;"), &flat,
         [&](const Bitmap32&, const Bitmap32& a) { EXPECT_EQ(a.pixel(3, 3), orange); }},
        {"color", "Tint", QStringLiteral("Color=$FF0000;Strength=100;"), &flat,
         [](const Bitmap32&, const Bitmap32& a) {
             // Blue (red in the lowest byte of the colour value).
             EXPECT_EQ(red(a.pixel(1, 1)), 0);
             EXPECT_EQ(green(a.pixel(1, 1)), 0);
             EXPECT_GT(blue(a.pixel(1, 1)), 100);
         }},
        {"light", "Brightness and contrast", QStringLiteral("Brightness=50;Contrast=0;"), &flat,
         [](const Bitmap32& b, const Bitmap32& a) {
             EXPECT_GT(brightness(a.pixel(2, 2)), brightness(b.pixel(2, 2)));
         }},
        {"light", "Gamma", QStringLiteral("Gamma=0.5;"), &flat,
         [](const Bitmap32& b, const Bitmap32& a) {
             EXPECT_LT(brightness(a.pixel(2, 2)), brightness(b.pixel(2, 2)));
         }},
        {"light", "Posterize", QStringLiteral("Levels=2;"), &source,
         [](const Bitmap32&, const Bitmap32& a) {
             for (int x = 0; x < a.width(); ++x)
                 EXPECT_TRUE(red(a.pixel(x, 40)) == 0 || red(a.pixel(x, 40)) == 255);
         }},
        {"blur", "Gaussian blur", QStringLiteral("Radius=3;"), &source,
         [](const Bitmap32& b, const Bitmap32& a) {
             // The square's edge softens: just outside it gets lighter.
             EXPECT_GT(brightness(a.pixel(10, 13)), brightness(b.pixel(10, 13)));
             EXPECT_LT(brightness(a.pixel(16, 12)), brightness(b.pixel(16, 12)));
         }},
        {"stylize", "Pixelate", QStringLiteral("Block size=8;"), &source,
         [](const Bitmap32&, const Bitmap32& a) {
             EXPECT_EQ(a.pixel(0, 0), a.pixel(7, 7));
             EXPECT_NE(a.pixel(7, 7), a.pixel(8, 8));
         }},
        {"stylize", "Vignette", QStringLiteral("Strength=100;"), &flat,
         [&](const Bitmap32&, const Bitmap32& a) {
             EXPECT_EQ(a.pixel(32, 24), orange);
             EXPECT_LT(brightness(a.pixel(0, 0)), 60);
         }},
        {"caption", "Text caption", QStringLiteral("Text=IIII;Size=2;Shadow=0;Left=50;Top=50;"),
         &flat,
         [&](const Bitmap32&, const Bitmap32& a) {
             // "I" has a full-height middle column; the text is centred.
             EXPECT_EQ(a.pixel(32 - 23 + 4, 24), argb(255, 255, 255, 255));
             EXPECT_EQ(a.pixel(0, 0), orange);
         }},
        {"overlay", "Picture",
         QStringLiteral("File=%1;Opacity=100;Left=10;Top=20;Scale=2;").arg(greenFile), &flat,
         [&](const Bitmap32&, const Bitmap32& a) {
             EXPECT_EQ(a.pixel(10, 20), argb(255, 0, 255, 0));
             EXPECT_EQ(a.pixel(17, 27), argb(255, 0, 255, 0));
             EXPECT_EQ(a.pixel(18, 28), orange);
             EXPECT_EQ(a.pixel(9, 19), orange);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.plugin) + "." + c.proc);
        const Bitmap32 after =
            run(*c.input, QString::fromLatin1(c.plugin), QString::fromLatin1(c.proc), c.values);
        ASSERT_EQ(after.width(), c.input->width());
        c.check(*c.input, after);
    }
}

TEST_F(SampleModules, SizesScaleFromTheRecordedPictureToAThumbnail)
{
    Bitmap32 flat(40, 30);
    flat.fill(argb(255, 0, 0, 0));
    // Dots of 8 picture pixels on a picture recorded 4 times larger: 2 here.
    const Bitmap32 small = run(flat, QStringLiteral("caption"), QStringLiteral("Text caption"),
                               QStringLiteral("Text=I;Size=8;Shadow=0;Left=50;Top=50;"), 160, 120);
    int lit = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            lit += small.pixel(x, y) != argb(255, 0, 0, 0);
    EXPECT_EQ(lit, 11 * 2 * 2); // the 11 dots of "I", 2 x 2 pixels each
}
