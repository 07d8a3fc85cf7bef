// Every picture kind told by its content and decoded to the pattern that
// tests/fixtures/pictures/make-fixtures.sh drew it from; damaged and forged
// files end as failures, never as crashes or vast allocations.
#include "TestFiles.h"
#include "graphics/Bitmap32.h"
#include "graphics/PictureFormat.h"
#include "graphics/PictureHeader.h"
#include "graphics/PictureLoader.h"
#include "graphics/codecs/PictureCodecs.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(ZINTARA_SOURCE_DIR "/tests/fixtures/pictures/") + QLatin1String(name);
}

std::vector<uint8_t> bytesOf(const QString& path)
{
    const QByteArray bytes = TestDir::read(path);
    return {bytes.begin(), bytes.end()};
}

// The pattern as make-fixtures.sh draws it, upright: four quadrants split at
// x 4 and y 2; with alpha a clear block at the top right and a half-clear
// one at the bottom left. Keyed (GIF) has the clear block only.
enum class Look
{
    Colour,
    ColourAlpha,
    ColourKeyed,
    Grey,
    GreyAlpha,
};

constexpr int kWidth = 10;
constexpr int kHeight = 6;

uint32_t patternPixel(Look look, int x, int y)
{
    static constexpr uint32_t colours[4] = {0xD02828, 0x28B040, 0x3048D0, 0xE8D030};
    static constexpr uint32_t greys[4] = {0x20, 0x70, 0xB0, 0xE8};
    const int quadrant = (x >= 4 ? 1 : 0) + (y >= 2 ? 2 : 0);
    const bool grey = look == Look::Grey || look == Look::GreyAlpha;
    const uint32_t rgb = grey ? greys[quadrant] * 0x010101u : colours[quadrant];
    uint32_t alpha = 0xFF;
    if (look == Look::ColourAlpha || look == Look::GreyAlpha || look == Look::ColourKeyed) {
        if (x >= 8 && y < 2)
            alpha = 0;
        else if (look != Look::ColourKeyed && x < 2 && y >= 4)
            alpha = 0x80;
    }
    return alpha << 24 | rgb;
}

Bitmap32 pattern(Look look, int scale)
{
    Bitmap32 b(kWidth * scale, kHeight * scale);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            b.setPixel(x, y, patternPixel(look, x / scale, y / scale));
    return b;
}

int channel(uint32_t pixel, int shift)
{
    return int((pixel >> shift) & 0xFF);
}

// Where got differs from want: alpha exactly (every fixture keeps it
// losslessly), colour within tolerance and not at all under a clear pixel.
// With a margin, only pixels that far inside a block are judged, as lossy
// coders blur the edges between blocks. Empty when they agree.
std::string difference(const Bitmap32& got, const Bitmap32& want, int tolerance, int margin)
{
    if (got.width() != want.width() || got.height() != want.height())
        return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height()) +
               ", expected " + std::to_string(want.width()) + "x" + std::to_string(want.height());
    const auto inside = [&](int x, int y) {
        for (int j = std::max(0, y - margin); j <= std::min(want.height() - 1, y + margin); ++j)
            for (int i = std::max(0, x - margin); i <= std::min(want.width() - 1, x + margin); ++i)
                if (want.pixel(i, j) != want.pixel(x, y))
                    return false;
        return true;
    };
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x) {
            if (!inside(x, y))
                continue;
            const uint32_t g = got.pixel(x, y);
            const uint32_t w = want.pixel(x, y);
            bool differs = channel(g, 24) != channel(w, 24);
            if (channel(w, 24) != 0)
                for (int shift = 0; shift < 24; shift += 8)
                    differs =
                        differs || std::abs(channel(g, shift) - channel(w, shift)) > tolerance;
            if (differs) {
                char text[96];
                std::snprintf(text, sizeof text, "pixel (%d, %d) is %08X, expected %08X", x, y,
                              unsigned(g), unsigned(w));
                return text;
            }
        }
    return {};
}

struct Good
{
    const char* file;
    PictureFormat format;
    // 0 where either answer is right: an animation's container marks alpha
    // that only its later frames use.
    uint8_t bitDepth;
    Look look;
    int scale = 1;     // lossy files hold the pattern at twice its size
    int tolerance = 0; // per colour channel
};

constexpr int kLossyMargin = 1;

// Turned files are stored turned back, so every one shows the upright pattern.
const Good kGood[] = {
    {"png-rgb.png", PictureFormat::Png, 24, Look::Colour},
    {"png-rgba.png", PictureFormat::Png, 32, Look::ColourAlpha},
    {"png-grey.png", PictureFormat::Png, 8, Look::Grey},
    {"png-grey-alpha.png", PictureFormat::Png, 16, Look::GreyAlpha},
    {"png-palette.png", PictureFormat::Png, 8, Look::Colour}, // 2 bits an index
    {"png-palette-alpha.png", PictureFormat::Png, 8, Look::ColourAlpha},
    // 16-bit samples are v * 256 + 0x55: the low byte alone or swapped is far off.
    {"png-rgb16.png", PictureFormat::Png, 48, Look::Colour, 1, 1},
    {"png-rgba16.png", PictureFormat::Png, 64, Look::ColourAlpha, 1, 1},
    {"png-interlaced.png", PictureFormat::Png, 32, Look::ColourAlpha},
    {"png-orientation-6.png", PictureFormat::Png, 24, Look::Colour},
    {"png-named-jpeg.jpg", PictureFormat::Png, 24, Look::Colour},
    {"webp-lossy.webp", PictureFormat::WebP, 24, Look::Colour, 2, 8},
    {"webp-lossy-alpha.webp", PictureFormat::WebP, 32, Look::ColourAlpha, 2, 8},
    {"webp-lossless.webp", PictureFormat::WebP, 24, Look::Colour},
    {"webp-lossless-alpha.webp", PictureFormat::WebP, 32, Look::ColourAlpha},
    {"webp-animated.webp", PictureFormat::WebP, 0, Look::Colour}, // second frame turned
    {"avif-opaque.avif", PictureFormat::Heif, 24, Look::Colour, 2, 8},
    {"avif-alpha.avif", PictureFormat::Heif, 32, Look::ColourAlpha, 2, 8},
    {"heic-opaque.heic", PictureFormat::Heif, 24, Look::Colour, 2, 8},
    {"jxl-lossless.jxl", PictureFormat::JpegXl, 24, Look::Colour},
    {"jxl-lossless-alpha.jxl", PictureFormat::JpegXl, 32, Look::ColourAlpha},
    {"jxl-grey.jxl", PictureFormat::JpegXl, 8, Look::Grey},
    // Ringing of up to 48 on a picture this small; quadrants differ by 144 or more.
    {"jxl-lossy.jxl", PictureFormat::JpegXl, 24, Look::Colour, 2, 56},
    {"tiff-rgb.tif", PictureFormat::Tiff, 24, Look::Colour},
    {"tiff-rgba.tif", PictureFormat::Tiff, 32, Look::ColourAlpha}, // unassociated alpha
    {"tiff-grey.tif", PictureFormat::Tiff, 8, Look::Grey},
    {"tiff-rgb16.tif", PictureFormat::Tiff, 48, Look::Colour, 1, 1}, // big-endian
    {"tiff-tiled.tif", PictureFormat::Tiff, 32, Look::ColourAlpha},
    {"tiff-pages.tif", PictureFormat::Tiff, 24, Look::Colour}, // page two is 6 x 10
    {"tiff-orientation-6.tif", PictureFormat::Tiff, 24, Look::Colour},
    {"gif-transparent.gif", PictureFormat::Gif, 8, Look::ColourKeyed},
    {"gif-interlaced.gif", PictureFormat::Gif, 8, Look::ColourKeyed},
    {"gif-animated.gif", PictureFormat::Gif, 8, Look::ColourKeyed}, // second frame turned
    // EXIF in both byte orders, the orientation not its first entry.
    {"jpeg-orientation-1.jpg", PictureFormat::Jpeg, 24, Look::Colour, 1, 20},
    {"jpeg-orientation-2.jpg", PictureFormat::Jpeg, 24, Look::Colour, 1, 20},
    {"jpeg-orientation-3.jpg", PictureFormat::Jpeg, 24, Look::Colour, 1, 20},
    {"jpeg-orientation-4.jpg", PictureFormat::Jpeg, 24, Look::Colour, 1, 20},
    {"jpeg-orientation-5.jpg", PictureFormat::Jpeg, 24, Look::Colour, 1, 20},
    {"jpeg-orientation-6.jpg", PictureFormat::Jpeg, 24, Look::Colour, 1, 20},
    {"jpeg-orientation-7.jpg", PictureFormat::Jpeg, 24, Look::Colour, 1, 20},
    {"jpeg-orientation-8.jpg", PictureFormat::Jpeg, 24, Look::Colour, 1, 20},
};

// A picture that must not be written to on failure.
Bitmap32 sentinel()
{
    Bitmap32 b(3, 2);
    b.fill(0x12345678u);
    return b;
}

bool untouched(const Bitmap32& b)
{
    return b.width() == 3 && b.height() == 2 && b.pixel(2, 1) == 0x12345678u;
}

class ScopedBudget
{
public:
    explicit ScopedBudget(const char* megabytes)
    {
        qputenv("ZINTARA_PICTURE_BUDGET_MB", megabytes);
    }
    ~ScopedBudget() { qunsetenv("ZINTARA_PICTURE_BUDGET_MB"); }
};

long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

TEST(PictureFormats, EveryKindDecodesToItsPatternAndItsHeaderAgrees)
{
    for (const Good& c : kGood) {
        SCOPED_TRACE(c.file);
        const QString path = fixture(c.file);
        const std::vector<uint8_t> bytes = bytesOf(path);
        ASSERT_FALSE(bytes.empty());
        const Bitmap32 want = pattern(c.look, c.scale);
        const int margin = c.scale > 1 ? kLossyMargin : 0;

        const size_t head = std::min(bytes.size(), PictureFormats::kSniffBytes);
        EXPECT_EQ(PictureFormats::sniff({bytes.data(), head}), c.format);
        EXPECT_EQ(PictureFormats::ofFile(path), c.format);

        const std::optional<PictureHeader> header = PictureHeader::read(path);
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->width, want.width());
        EXPECT_EQ(header->height, want.height());
        if (c.bitDepth != 0) {
            EXPECT_EQ(int(header->bitDepth), int(c.bitDepth));
        }

        Bitmap32 loaded;
        ASSERT_TRUE(PictureLoader::loadFullSize(path, loaded));
        EXPECT_EQ(difference(loaded, want, c.tolerance, margin), "");
        EXPECT_EQ(loaded.width(), header->width);
        EXPECT_EQ(loaded.height(), header->height);

        if (!PictureCodecs::handles(c.format))
            continue;
        const std::optional<PictureHeader> info = PictureCodecs::readInfo(c.format, bytes);
        ASSERT_TRUE(info.has_value());
        Bitmap32 decoded = sentinel();
        ASSERT_TRUE(PictureCodecs::decode(c.format, bytes, decoded));
        EXPECT_EQ(difference(decoded, want, c.tolerance, margin), "");
        EXPECT_EQ(info->width, decoded.width());
        EXPECT_EQ(info->height, decoded.height());
        EXPECT_EQ(int(info->bitDepth), int(header->bitDepth));
    }
}

TEST(PictureFormats, TransparentPixelsAreLaidOverTheBackground)
{
    Bitmap32 picture;
    ASSERT_TRUE(PictureLoader::loadFullSize(fixture("png-rgba.png"), picture));
    const uint32_t background = 0x102030;
    flattenOver(picture, background);
    EXPECT_EQ(picture.pixel(9, 0), 0xFF102030u) << "clear";
    EXPECT_EQ(picture.pixel(0, 0), 0xFFD02828u) << "opaque";
    // Half of 0x3048D0 over 0x102030, channel by channel.
    const uint32_t half = picture.pixel(0, 5);
    EXPECT_EQ(channel(half, 24), 0xFF);
    EXPECT_NEAR(channel(half, 16), (0x30 * 128 + 0x10 * 127) / 255, 1);
    EXPECT_NEAR(channel(half, 8), (0x48 * 128 + 0x20 * 127) / 255, 1);
    EXPECT_NEAR(channel(half, 0), (0xD0 * 128 + 0x30 * 127) / 255, 1);
}

TEST(PictureFormats, DamagedAndForgedFilesFailWithoutTouchingTheirTarget)
{
    struct Bad
    {
        const char* file;
        PictureFormat format;
    };
    const Bad cases[] = {
        {"truncated-png-rgba.png", PictureFormat::Png},
        {"truncated-webp-lossless-alpha.webp", PictureFormat::WebP},
        {"truncated-webp-lossy.webp", PictureFormat::WebP},
        {"truncated-avif-alpha.avif", PictureFormat::Heif},
        {"truncated-heic-opaque.heic", PictureFormat::Heif},
        {"truncated-jxl-lossless.jxl", PictureFormat::JpegXl},
        {"truncated-tiff-rgb.tif", PictureFormat::Tiff},
        {"truncated-gif-transparent.gif", PictureFormat::Gif},
        {"bomb-png-100000.png", PictureFormat::Png},
        {"bomb-webp-16383.webp", PictureFormat::WebP},
        {"bomb-gif-65535.gif", PictureFormat::Gif},
    };
    const long before = peakResidentKb();
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = fixture(c.file);
        const std::vector<uint8_t> bytes = bytesOf(path);
        ASSERT_FALSE(bytes.empty());
        // A cut file keeps its signature; it is still offered to its decoder.
        EXPECT_EQ(PictureFormats::ofFile(path), c.format);

        Bitmap32 out = sentinel();
        EXPECT_FALSE(PictureLoader::loadFullSize(path, out));
        EXPECT_TRUE(untouched(out));
        out = sentinel();
        EXPECT_FALSE(PictureCodecs::decode(c.format, bytes, out));
        EXPECT_TRUE(untouched(out));
        // A canvas over the budget is refused by its header already, so the
        // adding run skips it (the WebP's 16383 x 16383 is just within);
        // a cut file's headers may be whole and pass, as a JPEG cut after
        // its headers does.
        if (QByteArray(c.file).startsWith("bomb-png") ||
            QByteArray(c.file).startsWith("bomb-gif")) {
            EXPECT_FALSE(PictureHeader::read(path).has_value());
        }
    }
    EXPECT_LT(peakResidentKb() - before, 64 * 1024) << "a refused canvas was allocated";
}

TEST(PictureFormats, EveryDecoderKeepsToThePictureBudget)
{
    // Valid 1024 x 1024 pictures, a 4 MB frame, of a few hundred bytes each.
    const char* files[] = {"budget-1024.png",  "budget-1024.webp", "budget-1024.avif",
                           "budget-1024.heic", "budget-1024.jxl",  "budget-1024.tif",
                           "budget-1024.gif"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const QString path = fixture(file);
        const std::vector<uint8_t> bytes = bytesOf(path);
        const PictureFormat format = PictureFormats::ofFile(path);
        ASSERT_TRUE(PictureCodecs::handles(format));
        {
            const ScopedBudget budget("2");
            Bitmap32 out = sentinel();
            EXPECT_FALSE(PictureCodecs::decode(format, bytes, out));
            EXPECT_TRUE(untouched(out));
            EXPECT_FALSE(PictureLoader::loadFullSize(path, out));
            EXPECT_TRUE(untouched(out));
        }
        const ScopedBudget budget("64");
        Bitmap32 out;
        ASSERT_TRUE(PictureLoader::loadFullSize(path, out)) << "the same file within budget";
        EXPECT_EQ(out.width(), 1024);
        EXPECT_EQ(out.height(), 1024);
    }
}

TEST(PictureFormats, SniffTellsKindsByTheirLeadingBytes)
{
    struct Case
    {
        const char* what;
        std::string head;
        PictureFormat expected;
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {"PNG", "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR"s, PictureFormat::Png},
        {"JPEG", "\xFF\xD8\xFF\xE0\0\x10JFIF\0"s, PictureFormat::Jpeg},
        {"bitmap", "BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0"s, PictureFormat::Bitmap},
        {"GIF87a", "GIF87a\x0a\0\x06\0"s, PictureFormat::Gif},
        {"GIF89a", "GIF89a\x0a\0\x06\0"s, PictureFormat::Gif},
        {"WebP lossy", "RIFF\x40\0\0\0WEBPVP8 "s, PictureFormat::WebP},
        {"WebP lossless", "RIFF\x40\0\0\0WEBPVP8L"s, PictureFormat::WebP},
        {"RIFF sound", "RIFF\x40\0\0\0WAVEfmt "s, PictureFormat::None},
        {"TIFF little-endian", "II*\0\x08\0\0\0"s, PictureFormat::Tiff},
        {"TIFF big-endian", "MM\0*\0\0\0\x08"s, PictureFormat::Tiff},
        {"HEIC",
         "\0\0\0\x18"
         "ftypheic\0\0\0\0mif1heic"s,
         PictureFormat::Heif},
        {"AVIF",
         "\0\0\0\x1c"
         "ftypavif\0\0\0\0avifmif1miaf"s,
         PictureFormat::Heif},
        {"HEIF by a compatible brand",
         "\0\0\0\x18"
         "ftypmif1\0\0\0\0mif1heic"s,
         PictureFormat::Heif},
        {"MP4 video",
         "\0\0\0\x18"
         "ftypmp42\0\0\0\0mp42isom"s,
         PictureFormat::None},
        {"JPEG XL codestream", "\xFF\x0A\xF8\x1F"s, PictureFormat::JpegXl},
        {"JPEG XL container",
         "\0\0\0\x0cJXL \r\n\x87\n\0\0\0\x14"
         "ftypjxl "s,
         PictureFormat::JpegXl},
        {"text", "hello, world"s, PictureFormat::None},
        {"empty", ""s, PictureFormat::None},
        {"PNG cut short", "\x89PN"s, PictureFormat::None},
        {"one byte", "\xFF"s, PictureFormat::None},
        {"RIFF alone", "RIFF"s, PictureFormat::None},
        {"TIFF cut short", "II*"s, PictureFormat::None},
        {"GIF cut short", "GIF8"s, PictureFormat::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::span<const uint8_t> head(reinterpret_cast<const uint8_t*>(c.head.data()),
                                            c.head.size());
        EXPECT_EQ(PictureFormats::sniff(head), c.expected);
    }
}

TEST(PictureFormats, AnIconIsToldByItsExtensionAndAnUnknownFileIsNone)
{
    TestDir dir;
    EXPECT_EQ(PictureFormats::ofFile(dir.write("icon.ico", QByteArray("\0\0\1\0\1\0", 6))),
              PictureFormat::Icon);
    EXPECT_EQ(PictureFormats::ofFile(dir.write("notes.png", QByteArray("not a picture at all"))),
              PictureFormat::None);
    EXPECT_EQ(PictureFormats::ofFile(dir.file("missing.png")), PictureFormat::None);
}

TEST(PictureFormats, ExtensionsAndFiltersOfferEveryKind)
{
    const PictureFormat kinds[] = {
        PictureFormat::Bitmap, PictureFormat::Jpeg,   PictureFormat::Png,  PictureFormat::WebP,
        PictureFormat::Heif,   PictureFormat::JpegXl, PictureFormat::Tiff, PictureFormat::Gif};
    EXPECT_TRUE(PictureFormats::extensions(PictureFormat::None).isEmpty());

    const QStringList all = PictureFormats::allExtensions();
    const QSet<QString> allSet(all.begin(), all.end());
    EXPECT_EQ(allSet.size(), all.size()) << "no extension twice";
    for (const QString& extension : all) {
        EXPECT_EQ(extension, extension.toLower());
        EXPECT_FALSE(extension.isEmpty() || extension.startsWith(u'.'));
    }
    for (const char* usual :
         {"bmp", "jpg", "jpeg", "png", "webp", "avif", "heic", "heif", "jxl", "tif", "tiff", "gif"})
        EXPECT_TRUE(allSet.contains(QLatin1String(usual))) << usual;

    const QStringList filters = PictureFormats::nameFilters();
    ASSERT_GT(filters.size(), 1);
    EXPECT_TRUE(filters.first().startsWith(QLatin1String("All pictures (")))
        << filters.first().toStdString();
    for (const QString& extension : all)
        EXPECT_TRUE(filters.first().contains(QLatin1String("*.") + extension + QLatin1Char(' ')) ||
                    filters.first().contains(QLatin1String("*.") + extension + QLatin1Char(')')))
            << extension.toStdString();

    // Each kind has a filter of its own after the first, naming all its extensions.
    for (const PictureFormat kind : kinds) {
        const QStringList extensions = PictureFormats::extensions(kind);
        ASSERT_FALSE(extensions.isEmpty());
        const auto own = std::find_if(filters.begin() + 1, filters.end(), [&](const QString& f) {
            return f.contains(QLatin1String("*.") + extensions.first());
        });
        ASSERT_NE(own, filters.end()) << extensions.first().toStdString();
        for (const QString& extension : extensions) {
            EXPECT_TRUE(allSet.contains(extension)) << extension.toStdString();
            EXPECT_TRUE(own->contains(QLatin1String("*.") + extension)) << own->toStdString();
        }
    }
}

TEST(PictureFormats, OrientationIsReadFromEitherByteOrderAndOutOfRangeIsUpright)
{
    // A TIFF header and one directory holding an Orientation entry.
    const auto exif = [](bool bigEndian, uint16_t orientation, bool prefix) {
        std::vector<uint8_t> b;
        if (prefix)
            b = {'E', 'x', 'i', 'f', 0, 0};
        const auto u16 = [&](uint16_t v) {
            b.push_back(uint8_t(bigEndian ? v >> 8 : v));
            b.push_back(uint8_t(bigEndian ? v : v >> 8));
        };
        const auto u32 = [&](uint32_t v) {
            u16(uint16_t(bigEndian ? v >> 16 : v));
            u16(uint16_t(bigEndian ? v : v >> 16));
        };
        b.push_back(bigEndian ? 'M' : 'I');
        b.push_back(bigEndian ? 'M' : 'I');
        u16(42);
        u32(8);
        u16(1);
        u16(0x0112);
        u16(3);
        u32(1);
        u16(orientation);
        u16(0);
        u32(0);
        return b;
    };
    struct Case
    {
        bool bigEndian;
        uint16_t stored;
        bool prefix;
        int expected;
    };
    const Case cases[] = {
        {false, 6, false, 6}, {true, 6, false, 6}, {false, 8, true, 8},       {true, 3, true, 3},
        {false, 0, false, 1}, {true, 9, false, 1}, {false, 0x0600, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.bigEndian ? "MM " : "II ") << c.stored);
        EXPECT_EQ(Orientation::fromExif(exif(c.bigEndian, c.stored, c.prefix)), c.expected);
    }
    // Cut inside the directory: no orientation.
    std::vector<uint8_t> cut = exif(true, 6, false);
    cut.resize(18);
    EXPECT_EQ(Orientation::fromExif(cut), 1);
    EXPECT_EQ(Orientation::fromExif({}), 1);
}
