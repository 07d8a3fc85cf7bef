#include "online/OnlineCommands.h"

#include "common/ZintaraError.h"
#include "online/OnlineDialogs.h"
#include "online/UpdateInformation.h"
#include "platform/LinkOpener.h"

#include <QFile>
#include <QFileInfo>

namespace {

class BusyScope
{
public:
    explicit BusyScope(OnlineDialogs& dialogs) : m_dialogs(dialogs) { m_dialogs.setBusy(true); }
    ~BusyScope() { m_dialogs.setBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    OnlineDialogs& m_dialogs;
};

} // namespace

OnlineCommands::OnlineCommands(Parts parts) : m_parts(std::move(parts)) {}

void OnlineCommands::Checkforupdates1Click()
{
    const QString local = m_parts.dataFolder + QStringLiteral("new.txt");
    QFile::remove(local);
    bool fetched = false;
    {
        BusyScope busy(m_parts.dialogs);
        fetched = DownloadFile(m_parts.updateAddress, local, m_parts.limits);
    }
    QFile file(local);
    if (!fetched || !QFileInfo::exists(local) || !file.open(QIODevice::ReadOnly))
        throw ZintaraError(QStringLiteral("Cannot retrieve information from internet"));
    const UpdateAnswer answer = readUpdateInformation(file.readAll());
    if (!answer.newer) {
        m_parts.dialogs.inform(answer.message);
        return;
    }
    if (m_parts.dialogs.askYesNo(answer.message))
        openLink(Link::DownloadPage);
}

void OnlineCommands::Website1Click()
{
    openLink(Link::WebSite);
}

void OnlineCommands::Checkforneweffect1Click()
{
    openLink(Link::EffectsPage);
}

void OnlineCommands::Donate1Click()
{
    openLink(Link::DonationPage);
}

void OnlineCommands::Contact1Click()
{
    openLink(Link::SupportAddress);
}

void OnlineCommands::openLink(Link link)
{
    const QString plain = StoredLinks::unscrambled(link);
    m_parts.opener.open(link == Link::SupportAddress ? QStringLiteral("mailto:") + plain : plain);
}
