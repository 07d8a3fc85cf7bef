#pragma once

#include "common/DownloadFile.h"
#include "online/StoredLinks.h"

#include <QString>

class LinkOpener;
class OnlineDialogs;

// The commands that reach outside the program: the check for a newer
// release and the links to the web pages and the support address.
class OnlineCommands
{
public:
    struct Parts
    {
        QString dataFolder; // ends in "/"
        LinkOpener& opener;
        OnlineDialogs& dialogs;
        // Where the update information comes from.
        QString updateAddress = StoredLinks::updateInformationAddress();
        DownloadLimits limits = {};
    };
    explicit OnlineCommands(Parts parts);

    // Fetches "new.txt" into the data folder and asks whether to download a
    // newer release. Blocks until the fetch ends. Throws ZintaraError when
    // nothing could be fetched or the version is not a number.
    void Checkforupdates1Click();
    void Website1Click();
    void Checkforneweffect1Click();
    void Donate1Click();
    void Contact1Click();

    // Opens a stored link; the support address as "mailto:".
    void openLink(Link link);

private:
    Parts m_parts;
};
