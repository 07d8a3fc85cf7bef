#pragma once

#include "imagelist/ui/PathEllipsisLabel.h"
#include "imagelist/ui/ProcessingProgressDialog.h"
#include "imagelist/ui/ProgressText.h"
#include "imagelist/ui/SearchProgressDialog.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <functional>
#include <vector>

// Looks at the progress dialogs of adding at every turn of the event loop
// (the dialogs let events run after each file) and notes what they show.
// A test may press "Cancel" from react().
class DialogWatcher
{
public:
    struct Seen
    {
        QString className;
        // One number per dialog shown, counting from 1.
        int serial;
        QString title;
        QString label; // info label or count label
        int value;     // bar position, or -1 for the search dialog
        bool operator==(const Seen&) const = default;
    };

    explicit DialogWatcher(QWidget* window) : m_window(window)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(0);
    }

    // Called with each new view of a dialog that is still shown.
    std::function<void(QDialog& dialog, const Seen& seen)> react;
    std::vector<Seen> seen;

    std::vector<Seen> of(const char* className) const
    {
        std::vector<Seen> list;
        for (const Seen& s : seen)
            if (s.className == QLatin1String(className))
                list.push_back(s);
        return list;
    }
    QStringList labelsOf(const char* className) const
    {
        QStringList list;
        for (const Seen& s : of(className))
            list << s.label;
        return list;
    }
    int dialogCount(const char* className) const
    {
        QSet<int> serials;
        for (const Seen& s : of(className))
            serials.insert(s.serial);
        return int(serials.size());
    }

private:
    void look()
    {
        for (auto* d : m_window->findChildren<ProcessingProgressDialog*>())
            note(*d, {"ProcessingProgressDialog", serialOf(d), d->windowTitle(),
                      d->infoLabel()->text(), d->progressBar()->value()});
        for (auto* d : m_window->findChildren<SearchProgressDialog*>())
            note(*d, {"SearchProgressDialog", serialOf(d), d->windowTitle(),
                      d->countLabel()->text(), -1});
    }
    // A freed dialog's pointer goes null, so a new one at the same address
    // gets a number of its own.
    int serialOf(QWidget* dialog)
    {
        for (const auto& [known, serial] : m_known)
            if (known == dialog)
                return serial;
        m_known.emplace_back(dialog, int(m_known.size()) + 1);
        return int(m_known.size());
    }
    void note(QDialog& dialog, const Seen& now)
    {
        if (!dialog.isVisible() || (!seen.empty() && seen.back() == now))
            return;
        seen.push_back(now);
        if (react)
            react(dialog, now);
    }

    QWidget* m_window;
    std::vector<std::pair<QPointer<QWidget>, int>> m_known;
    QTimer m_timer;
};
