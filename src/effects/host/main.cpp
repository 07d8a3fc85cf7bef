// zintara-effects: the process in which Zintara's effect modules run, so that
// a module that crashes, aborts or hangs costs an error message and a fresh
// host, never the program. Started by Zintara with its end of a socket as
// file descriptor 3; ends when Zintara closes it or goes away.

#include "effects/host/EffectHostServer.h"
#include "effects/host/KprocHostServices.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <kproc.h>
#include <poll.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int channelFd = 3;

// Ends this process as soon as the process that started it has ended, even
// while a module runs. (The parent-death signal would follow the thread that
// started the host, and Zintara starts hosts from threads that end before
// it does.) False when the parent is gone already.
bool endWithParent()
{
    const pid_t parent = getppid();
    const int watched = int(syscall(SYS_pidfd_open, parent, 0));
    // Checked after the open: a parent gone before it may have left its
    // number to another process.
    if (watched < 0 || getppid() != parent)
        return false;
    std::thread([watched] {
        pollfd p{watched, POLLIN, 0};
        while (poll(&p, 1, -1) < 0 && errno == EINTR) {
        }
        _exit(0);
    }).detach();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::strcmp(argv[1], "--serve") != 0) {
        std::fprintf(stderr, "zintara-effects is started by zintara\n");
        return 2;
    }
    // Not left behind when Zintara is killed; a module that starts programs
    // does not hand them the channel.
    if (!endWithParent())
        return 0;
    if (fcntl(channelFd, F_SETFD, FD_CLOEXEC) != 0)
        return 2;

    KprocHostServices services;
    InitClass(services.host());
    int code;
    {
        EffectHostServer server(channelFd);
        code = server.run();
    }
    InitClass(nullptr);
    return code;
}
