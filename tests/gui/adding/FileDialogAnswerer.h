#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

// Answers the first file dialog that comes up modally, from outside its
// own event loop; other modal windows (the progress dialogs) are left alone.
class FileDialogAnswerer
{
public:
    explicit FileDialogAnswerer(std::function<void(QFileDialog&)> answer)
        : m_answer(std::move(answer))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(10);
    }
    bool answered() const { return m_done; }

private:
    void poll()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (m_done || !dialog)
            return;
        m_done = true;
        QPointer<QFileDialog> target(dialog);
        QTimer::singleShot(0, dialog, [this, target] {
            if (target)
                m_answer(*target);
        });
    }

    std::function<void(QFileDialog&)> m_answer;
    bool m_done = false;
    QTimer m_timer;
};
