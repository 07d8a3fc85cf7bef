#pragma once

#include <QString>
#include <memory>

// Opens a web address or a "mailto:" address in the user's default program.
class LinkOpener
{
public:
    virtual ~LinkOpener() = default;
    // Throws ZintaraError naming the link and why when no program took it,
    // so that the user learns which page to open by hand.
    virtual void open(const QString& link) = 0;

    // The desktop's default handlers.
    static std::unique_ptr<LinkOpener> forDesktop();
    // What the user is told when no program opened link.
    static QString failureText(const QString& link);
};
