#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// What one monitor shows after a change.
struct ShownPicture
{
    QString monitor;
    // The file the desktop was given for that monitor.
    QString file;
    // The picture of the list (or of "--set") it was made from.
    QString original;

    bool operator==(const ShownPicture&) const = default;
};

// A command line split as a desktop entry's Exec value is: words apart at
// spaces, a word in double quotes kept whole, where \" \` \$ and \\ stand
// for the character itself. None for an unclosed quote or an empty line.
std::optional<QStringList> splitCommandLine(const QString& line);

// Each word with %f, %o and %m replaced by the shown file, the original
// picture and the monitor's name; %% is one %. Other codes stay as written.
QStringList expandFieldCodes(const QStringList& words, const ShownPicture& shown);

// "Run after each change": the program and its arguments from the settings,
// run once for each monitor, started detached and never through a shell,
// so that one that hangs or crashes holds nothing up. A failure is told
// once, and again only after the command has run or been changed.
class ChangeHook
{
public:
    // Starts program with its arguments, detached; false with the reason
    // when it cannot be started.
    using Launch = std::function<bool(const QString& program, const QStringList& arguments,
                                      QString& reason)>;
    using Tell = std::function<void(const QString& text)>;

    explicit ChangeHook(Tell tell, Launch launch = detached());

    // command: the setting's text; empty runs nothing.
    void run(const QString& command, const std::vector<ShownPicture>& shown);

    // The real launcher: the program's input and output go nowhere, its
    // errors to ours.
    static Launch detached();

private:
    void fail(const QString& command, const QString& text);

    Tell m_tell;
    Launch m_launch;
    // The command whose failure was told last.
    std::optional<QString> m_toldFor;
};
