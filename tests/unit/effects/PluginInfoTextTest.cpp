/*
 * Lays out the description of a plug-in as lines ended by carriage returns: name and title,
 * subtitle, numbered procs and the wrapped info text. The longer of the first two lines sets the
 * width, the shorter one is centred against it, and the info text wraps at that width less four.
 * The tests pass the parts in directly, except the last, which takes them from a loaded module.
 */
#include "effects/PluginInfoText.h"

#include "EffectsTestSupport.h"
#include "effects/PluginModule.h"

#include <gtest/gtest.h>

namespace {

QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The second line of the text: the subtitle as centred.
QString centredSubtitle(const QString& firstLine, const QString& subtitle)
{
    // Splits at the first space only, because pluginInfoText joins name and title with one space
    // again.
    const QString text = pluginInfoText(firstLine.section(' ', 0, 0), firstLine.section(' ', 1),
                                        subtitle, QString(), {});
    return text.section(QChar(13), 1, 1);
}

} // namespace

TEST(pluginInfoText, CentresWithHalvesToEven)
{
    // The first line "abcd efghi" makes the width 10.
    const struct
    {
        const char* subtitle;
        int lead;
    } cases[] = {
        {"1234567", 6},    // R = 2
        {"123456", 6},     // R = 2.5 goes to 2
        {"12345", 7},      // R = 3
        {"1234", 8},       // R = 3.5 goes to 4
        {"1234567890", 0}, // as wide: unchanged
    };
    // The lead is half of (width + 1 - length), with halves rounded to even, plus four. For "1234"
    // that is 7 / 2 = 3.5, rounded to 4, so 8 spaces. A line as wide as the width gets no lead,
    // not even the four.
    for (const auto& c : cases) {
        const QString subtitle = QString::fromLatin1(c.subtitle);
        EXPECT_EQ(centredSubtitle(QStringLiteral("abcd efghi"), subtitle),
                  spaces(c.lead) + subtitle)
            << c.subtitle;
    }
}

TEST(pluginInfoText, ListsTheProcsAndCentresTheShorterLine)
{
    EXPECT_EQ(pluginInfoText(QStringLiteral("abcd"), QStringLiteral("efghi"),
                             QStringLiteral("123456"), QString(), {"One", "Two"}),
              QStringLiteral("abcd efghi\r      123456\r\rContains :\r1. One\r2. Two\r"));
    // The subtitle is the longer line with 17 characters, so the first line moves instead: (17 + 1
    // - 4) / 2 = 7, plus four. The heading stays even without procs.
    EXPECT_EQ(pluginInfoText(QStringLiteral("ab"), QStringLiteral("c"),
                             QStringLiteral("a longer subtitle"), QString(), {}),
              spaces(7 + 4) + QStringLiteral("ab c\ra longer subtitle\r\rContains :\r"));
}

TEST(pluginInfoText, WrapsTheTextToTheWidthLessFour)
{
    // Width 10, so the text wraps at 6; the empty subtitle is centred too
    // (R = 5.5 goes to 6).
    EXPECT_EQ(pluginInfoText(QStringLiteral("abcd"), QStringLiteral("efghi"), QString(),
                             QStringLiteral("abc de fghij k"), {"P"}),
              QStringLiteral("abcd efghi\r") + spaces(10) +
                  QStringLiteral("\r\rContains :\r1. P\r\r abc\r de fghij\r k"));
}

TEST(pluginInfoText, WidthOfFourWrapsAtThirty)
{
    // The subtitle makes the width 4, which would leave nothing to wrap at, so 30 is used.
    const QString text =
        pluginInfoText(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("wxyz"),
                       QStringLiteral("The quick brown fox jumps over the lazy dog"), {});
    EXPECT_EQ(text, QStringLiteral("     a b\rwxyz\r\rContains :\r\r The quick brown fox jumps\r "
                                   "over the lazy dog"));
}

TEST(pluginInfoText, WrapStopsAtTheFirstEmptyWord)
{
    // Each word counts with its leading space, but the word that opens a new line is not counted
    // towards it. At width 5 "de" and then "fghij" each open a line, and "k" still fits behind
    // "fghij". A word too long for the width gets a break before it, even at the very start.
    const struct
    {
        const char* text;
        int width;
        const char* wrapped;
    } cases[] = {
        {"abc de fghij k", 5, " abc\r de\r fghij k"},
        {"one  two", 30, " one"},
        {"one ", 30, " one"},
        {" lead", 30, " lead"}, // no word: the text as it is
        {"  ", 30, "  "},
        {"word", 2, "\r word"},
        {"a b", -1, "\r a\r b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapInfoText(QString::fromLatin1(c.text), c.width),
                  QString::fromLatin1(c.wrapped))
            << c.text;
}

TEST(pluginInfoText, ComesFromTheModule)
{
    PluginModule plugin(GetKProcVersion());
    plugin.load(testModule(QStringLiteral("probe")));
    const QString text = pluginInfoText(plugin);
    // The first line has 17 characters and the subtitle 14, so the lead is 4 / 2 plus four, which
    // is 6.
    EXPECT_TRUE(text.startsWith(QStringLiteral("probe Probe title\r      Probe subtitle\r\r")));
    // The match stops after "5. " because the fifth name is 255 characters long.
    EXPECT_TRUE(text.contains(QStringLiteral("\r1. Probe\r2. NoParams\r3. Mix\r4. mix\r5. ")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("6. Nul\r\r Records what\r it is given")));
}
