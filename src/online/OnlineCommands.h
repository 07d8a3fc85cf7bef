#pragma once

#include "online/DownloadFile.h"
#include "online/StoredLinks.h"

#include <QString>
#include <memory>

class BackgroundDownload;
class LinkOpener;
class OnlineDialogs;

// The update information is a few lines; a longer answer is not one.
inline constexpr qint64 maxUpdateInformationBytes = 64 * 1024;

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
        // The whole check ends within totalTime; the size is always capped
        // at maxUpdateInformationBytes.
        DownloadLimits limits = {std::chrono::seconds(15), std::chrono::seconds(15),
                                 std::chrono::seconds(30)};
    };
    explicit OnlineCommands(Parts parts);
    // Cancels a check under way and waits for its thread.
    ~OnlineCommands();
    OnlineCommands(const OnlineCommands&) = delete;
    OnlineCommands& operator=(const OnlineCommands&) = delete;

    // Fetches "new.txt" into the data folder on a thread of its own and
    // returns; once it has arrived, the event loop asks whether to download
    // a newer release, or shows why nothing could be fetched or the version
    // is not a number. A second call while a check is under way does
    // nothing.
    void checkForUpdates();
    // From the start of a check until its answer has been shown.
    bool checking() const { return m_checking; }
    void openWebsite();
    void checkForNewEffects();
    void openDonationPage();
    void writeToAuthor();

    // Opens a stored link; the support address as "mailto:".
    void openLink(Link link);

private:
    void finishCheck(const DownloadResult& result);
    void answerCheck(const DownloadResult& result);

    Parts m_parts;
    bool m_checking = false;
    // Kept after it finished until the next check: it is the sender of the
    // signal that shows the answer.
    std::unique_ptr<BackgroundDownload> m_check;
};
