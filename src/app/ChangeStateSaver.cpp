#include "app/ChangeStateSaver.h"

#include "commonui/ErrorBox.h"

#include <QtDebug>

ChangeStateSaver::ChangeStateSaver(std::function<ChangeState()> read, std::function<void()> save,
                                   std::chrono::milliseconds spacing, QObject* parent)
    : QObject(parent), m_read(std::move(read)), m_save(std::move(save)), m_spacing(spacing),
      m_written(m_read())
{
    m_timer.setSingleShot(true);
    // A coarse timer may come a little early, and the spacing is a promise.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ChangeStateSaver::write);
}

void ChangeStateSaver::changed()
{
    // A write is due already: it takes the state as it is then.
    if (m_timer.isActive())
        return;
    if (m_read() == m_written)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (!m_lastWrite || now - *m_lastWrite >= m_spacing) {
        write();
        return;
    }
    m_timer.start(std::chrono::duration_cast<std::chrono::milliseconds>(*m_lastWrite + m_spacing -
                                                                         now));
}

void ChangeStateSaver::write()
{
    const ChangeState state = m_read();
    if (state == m_written)
        return;
    m_lastWrite = std::chrono::steady_clock::now();
    try {
        m_save();
        m_written = state;
    } catch (...) {
        // Nobody asked for this write: a box at every change would be worse
        // than the position lost.
        qWarning("Zintara: the position could not be saved: %s", qPrintable(currentErrorText()));
    }
}
