#include "platform/LinkOpener.h"

#include "common/ZintaraError.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

class DesktopLinkOpener : public LinkOpener
{
public:
    void open(const QString& link) override
    {
        if (QDesktopServices::openUrl(QUrl(link)))
            return;
        throw ZintaraError(failureText(link));
    }
};

} // namespace

QString LinkOpener::failureText(const QString& link)
{
    // The desktop says no more than that: no handler, or one that failed.
    const bool mail = link.startsWith(QLatin1String("mailto:"));
    return QStringLiteral("Cannot open %1: no program on this desktop opens %2")
        .arg(mail ? link.mid(7) : link,
             mail ? QStringLiteral("mail addresses") : QStringLiteral("web pages"));
}

std::unique_ptr<LinkOpener> LinkOpener::forDesktop()
{
    return std::make_unique<DesktopLinkOpener>();
}
