#pragma once

#include <QByteArray>
#include <QString>

// The addresses the program reaches. They are kept scrambled with linkKey()
// and unscrambled with xorText only at the moment of use.
enum class Link
{
    WebSite,
    EffectsPage,
    DonationPage,
    UpdateInformation,
    DownloadPage,
    // A mail address without "mailto:".
    SupportAddress
};

namespace StoredLinks {

QByteArray linkKey();
// The scrambled form the program carries.
QByteArray stored(Link link);
// The plain address.
QString unscrambled(Link link);
// Where the update information is fetched from: ZINTARA_UPDATE_URL when it
// is set (mirrors, tests), the stored link otherwise.
QString updateInformationAddress();

} // namespace StoredLinks
