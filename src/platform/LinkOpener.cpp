#include "platform/LinkOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

class DesktopLinkOpener : public LinkOpener
{
public:
    void open(const QString& link) override
    {
        if (!QDesktopServices::openUrl(QUrl(link)))
            qWarning("No program opened %s", qPrintable(link));
    }
};

} // namespace

std::unique_ptr<LinkOpener> LinkOpener::forDesktop()
{
    return std::make_unique<DesktopLinkOpener>();
}
