#pragma once

#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// How far the resident peak grew while work ran, in kB, measured in a child
// process of its own: the test program's earlier peaks cannot hide it, as
// they would in this process. work returns whether it did what the test
// expects; -1 when it did not (or the child could not run).
inline long peakGrowthKb(const std::function<bool()>& work)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return -1;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        const bool done = work();
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        const long growth = done ? after.ru_maxrss - before.ru_maxrss : -1;
        [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &growth, sizeof growth);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    long growth = -1;
    if (::read(pipeFds[0], &growth, sizeof growth) != ssize_t(sizeof growth))
        growth = -1;
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return growth;
}
