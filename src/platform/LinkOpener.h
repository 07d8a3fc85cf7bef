#pragma once

#include <QString>
#include <memory>

// Opens a web address or a "mailto:" address in the user's default program.
// Whether that worked is not reported: there is nothing the user could do.
class LinkOpener
{
public:
    virtual ~LinkOpener() = default;
    virtual void open(const QString& link) = 0;

    // The desktop's default handlers.
    static std::unique_ptr<LinkOpener> forDesktop();
};
