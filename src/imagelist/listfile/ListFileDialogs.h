#pragma once

#include <QString>
#include <optional>

// The questions the list-file commands ask the user, so that tests can
// answer them. Filters come as "Description|pattern" pairs.
class ListFileDialogs
{
public:
    virtual ~ListFileDialogs() = default;
    // The name the user typed or picked, as given; nothing on cancel.
    virtual std::optional<QString> runSaveDialog(const QString& filter,
                                                 const QString& initialFolder) = 0;
    virtual std::optional<QString> runOpenDialog(const QString& filter,
                                                 const QString& initialFolder) = 0;
    // A Yes/No question after the information beep; true for Yes.
    virtual bool confirm(const QString& question) = 0;
    // Something the user must hear of that asks nothing; shown over the
    // window once it is up, since it may come before the window shows.
    virtual void notify(const QString& text) = 0;
};
