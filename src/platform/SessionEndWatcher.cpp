#include "platform/SessionEndWatcher.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The self-pipe: the signal handler may only write a byte.
int g_pipe[2] = {-1, -1};
// Set by the handler itself, for waits that no event loop serves.
std::atomic<bool> g_endRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// A closed terminal and Ctrl+C deserve the same care as a logout: whatever
// the user changed is saved before the program ends.
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

void onEndingSignal(int)
{
    const int saved = errno;
    g_endRequested.store(true);
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kEndingSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

SessionEndWatcher::SessionEndWatcher(QObject* parent) : QObject(parent)
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { emit sessionEnding(); });
    }
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SessionEndWatcher::readSignal);
    setHandler(onEndingSignal);
}

SessionEndWatcher::~SessionEndWatcher()
{
    // Back to the default: a signal after this ends the process at once,
    // and nothing waits for it any more.
    setHandler(SIG_DFL);
    g_endRequested.store(false);
}

void SessionEndWatcher::readSignal()
{
    char buffer[16];
    while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
    }
    emit sessionEnding();
    emit terminateRequested();
}

bool SessionEndWatcher::endRequested()
{
    return g_endRequested.load();
}
