/*
 * Checks that the addresses carried by the program are stored scrambled and come out as those of
 * the configured site. The expected texts are built from a site URL set at compile time and
 * compared both with what StoredLinks returns and with the stored bytes XORed with the key.
 * Another test searches the built library for the host name, and the last one overrides the update
 * address through the environment.
 */
#include "online/StoredLinks.h"

#include "TestFiles.h"
#include "common/XorText.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Trailing slashes are cut so that adding "/effects/" does not double them.
QString site()
{
    QString base = QStringLiteral(ZINTARA_TEST_SITE_URL);
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

} // namespace

TEST(StoredLinks, UnscrambleToTheAddressesOfTheConfiguredSite)
{
    const struct
    {
        Link link;
        QString plain;
    } links[] = {
        {Link::WebSite, site() + "/"},
        {Link::EffectsPage, site() + "/effects/"},
        {Link::DonationPage, site() + "/donate/"},
        {Link::UpdateInformation, site() + "/update/version.txt"},
        {Link::DownloadPage, site() + "/download/"},
        {Link::SupportAddress, "support@" + QUrl(site()).host()},
    };
    EXPECT_EQ(StoredLinks::linkKey().size(), 10);
    for (const auto& l : links) {
        const QByteArray stored = StoredLinks::stored(l.link);
        EXPECT_EQ(StoredLinks::unscrambled(l.link), l.plain);
        EXPECT_EQ(xorText(stored, StoredLinks::linkKey()), l.plain.toUtf8());
        EXPECT_FALSE(stored.contains(QUrl(site()).host().toUtf8())) << l.plain.toStdString();
    }
}

// What the program carries is the scrambled form only.
TEST(StoredLinks, TheLibraryHoldsNoPlainAddress)
{
    const QByteArray library =
        TestDir::read(QStringLiteral(ZINTARA_BINARY_DIR "/src/online/libzintara_online.a"));
    ASSERT_FALSE(library.isEmpty());
    EXPECT_FALSE(library.contains(QUrl(site()).host().toUtf8()));
    // Finding the scrambled bytes shows that the search looks at the right library; otherwise the
    // missing host name would prove little.
    EXPECT_TRUE(library.contains(StoredLinks::stored(Link::DownloadPage)));
}

TEST(StoredLinks, TheEnvironmentNamesAnotherUpdateAddress)
{
    // A value inherited from outside would replace the built-in address expected next.
    qunsetenv("ZINTARA_UPDATE_URL");
    EXPECT_EQ(StoredLinks::updateInformationAddress(), site() + "/update/version.txt");
    qputenv("ZINTARA_UPDATE_URL", "http://mirror.example/zintara.txt");
    EXPECT_EQ(StoredLinks::updateInformationAddress(), "http://mirror.example/zintara.txt");
    qunsetenv("ZINTARA_UPDATE_URL");
}
