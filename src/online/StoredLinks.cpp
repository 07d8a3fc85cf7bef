/*
 * Keeps the program's addresses XORed with a repeating key and gives them back on request.
 * scramble does its work at compile time; at run time stored picks the bytes of a link and
 * unscrambled applies the same key again, which restores the text.
 */
#include "online/StoredLinks.h"

#include "common/XorText.h"

#include <array>
#include <cstddef>

namespace {

constexpr char key[] = "k7#Qv9x!Lp";
// sizeof counts the closing zero, which is not part of the key.
static_assert(sizeof(key) - 1 == 10);

template <std::size_t N> struct Scrambled
{
    // N counts the literal's closing zero, which is not stored.
    std::array<char, N - 1> bytes{};
};

// Runs while compiling, so only the scrambled bytes reach the program.
template <std::size_t N> consteval Scrambled<N> scramble(const char (&plain)[N])
{
    Scrambled<N> out;
    // The key repeats every 10 characters, so the character at index 12 is combined with key[2].
    for (std::size_t i = 0; i + 1 < N; ++i)
        out.bytes[i] = char(static_cast<unsigned char>(plain[i]) ^
                            static_cast<unsigned char>(key[i % (sizeof(key) - 1)]));
    return out;
}

// Each macro must be a string literal, since scramble takes a char array known at compile time.
constexpr auto webSite = scramble(ZINTARA_LINK_WEBSITE);
constexpr auto effectsPage = scramble(ZINTARA_LINK_EFFECTS);
constexpr auto donationPage = scramble(ZINTARA_LINK_DONATE);
constexpr auto updateInformation = scramble(ZINTARA_LINK_UPDATE);
constexpr auto downloadPage = scramble(ZINTARA_LINK_DOWNLOAD);
constexpr auto supportAddress = scramble(ZINTARA_LINK_SUPPORT);

template <std::size_t N> QByteArray bytesOf(const Scrambled<N>& s)
{
    // The length is passed along because a scrambled byte is zero wherever text and key agree; a
    // zero does not end the data.
    return QByteArray(s.bytes.data(), qsizetype(s.bytes.size()));
}

} // namespace

namespace StoredLinks {

QByteArray linkKey()
{
    return QByteArray(key, sizeof(key) - 1);
}

QByteArray stored(Link link)
{
    switch (link) {
    case Link::WebSite:
        return bytesOf(webSite);
    case Link::EffectsPage:
        return bytesOf(effectsPage);
    case Link::DonationPage:
        return bytesOf(donationPage);
    case Link::UpdateInformation:
        return bytesOf(updateInformation);
    case Link::DownloadPage:
        return bytesOf(downloadPage);
    case Link::SupportAddress:
        return bytesOf(supportAddress);
    }
    // Reached only by a value outside the enumeration.
    return {};
}

QString unscrambled(Link link)
{
    return QString::fromUtf8(xorText(stored(link), linkKey()));
}

QString updateInformationAddress()
{
    // A variable that is set but empty counts as not set.
    const QString mirror = qEnvironmentVariable("ZINTARA_UPDATE_URL");
    return mirror.isEmpty() ? unscrambled(Link::UpdateInformation) : mirror;
}

} // namespace StoredLinks
