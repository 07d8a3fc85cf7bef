// zintara-effects: the process in which Zintara's effect modules run, so that
// a module that crashes, aborts or hangs costs an error message and a fresh
// host, never the program. Started by Zintara with its end of a socket as
// file descriptor 3; ends when Zintara closes it or goes away.

#include "effects/EffectHostServer.h"
#include "effects/TKProcClass.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <kproc.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int channelFd = 3;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::strcmp(argv[1], "--serve") != 0) {
        std::fprintf(stderr, "zintara-effects is started by zintara\n");
        return 2;
    }
    // Not left behind when Zintara is killed; a module that starts programs
    // does not hand them the channel.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        return 0;
    if (fcntl(channelFd, F_SETFD, FD_CLOEXEC) != 0)
        return 2;

    TKProcClass services;
    InitClass(services.host());
    int code;
    {
        EffectHostServer server(channelFd);
        code = server.run();
    }
    InitClass(nullptr);
    return code;
}
