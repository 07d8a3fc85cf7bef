/*
 * Makes repeatable test pictures, times work, runs external programs and prints aligned result
 * rows. A tool's path from findTool goes first in the arguments to runTool, and toolSeconds times
 * that run, turning failure into a negative number. Best takes such numbers round by round and
 * keeps the least, or the failure. The callers form ratios from Best values and pass them to
 * report, or use missing when there is nothing to compare.
 */
#include "BenchSupport.h"

#include "graphics/Bitmap32.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

Bitmap32 photoLike(int width, int height)
{
    Bitmap32 b(width, height);
    std::vector<float> waveX(static_cast<size_t>(width));
    std::vector<float> waveY(static_cast<size_t>(height));
    for (int x = 0; x < width; ++x)
        waveX[size_t(x)] = float(std::sin(x / 310.0) * 50 + std::sin(x / 37.0) * 12);
    for (int y = 0; y < height; ++y)
        waveY[size_t(y)] = float(std::cos(y / 270.0) * 45 + std::sin(y / 23.0) * 10);
    // For 4000 x 3000 this gives a disc centred at (2000, 1350) with radius 675; its rim supplies
    // the hard edge.
    const int cx = width / 2, cy = height * 9 / 20, radius = std::min(width, height) * 9 / 40;
    uint32_t seed = 1;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = b.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // The unsigned product wraps by design, and the fixed starting seed gives the same
            // grain on each call, so runs stay comparable. The top four bits, 0 to 15, become a
            // grain of -8 to 7.
            seed = seed * 1664525u + 1013904223u;
            const float grain = float(int(seed >> 28) - 8);
            const bool inside =
                int64_t(x - cx) * (x - cx) + int64_t(y - cy) * (y - cy) < int64_t(radius) * radius;
            const float base = inside ? 40.0f : 0.0f;
            // Clamping comes before the cast because converting a negative float to unsigned is
            // undefined.
            const auto c = [](float v) { return uint32_t(std::clamp(v, 0.0f, 255.0f)); };
            const uint32_t r = c(120 + waveX[size_t(x)] + base + grain);
            const uint32_t g = c(110 + waveY[size_t(y)] - base * 0.5f + grain);
            const uint32_t bl = c(100 + (waveX[size_t(x)] + waveY[size_t(y)]) * 0.5f + grain);
            row[x] = 0xFF000000u | (r << 16) | (g << 8) | bl;
        }
    }
    return b;
}

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string findTool(const char* name)
{
    for (const std::string dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
        const std::string path = dir + name;
        if (access(path.c_str(), X_OK) == 0)
            return path;
    }
    return {};
}

// The first argument must be the program's full path, since posix_spawn does not search PATH. The
// argv pointers borrow from args, which outlives the call.
bool runTool(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These opens happen in the child only, so the benchmark's own output is untouched.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal counts as failed, as does a nonzero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double toolSeconds(const std::vector<std::string>& args)
{
    bool ok = true;
    const double t = seconds([&] { ok = runTool(args); });
    return ok ? t : -1.0;
}

// Adding 3, -1, 2 leaves -1: once value is negative, neither branch can raise it again.
void Best::add(double v)
{
    if (v < 0)
        value = -1;
    else if (value >= 0)
        value = std::min(value, v);
}

void report(const std::string& what, const std::string& against, double ratio,
            const std::string& goal, bool met)
{
    std::printf("%-30s %-34s %7.3f   %-10s %s\n", what.c_str(), against.c_str(), ratio,
                goal.c_str(), goal.empty() ? "" : (met ? "met" : "NOT MET"));
}

void missing(const std::string& what, const std::string& against, const std::string& why)
{
    std::printf("%-30s %-34s %7s   %s\n", what.c_str(), against.c_str(), "-", why.c_str());
}

long statusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The field must include its colon, as atol starts right after it, skips the blanks and stops
    // before the unit.
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

} // namespace bench
