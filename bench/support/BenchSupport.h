#pragma once

#include <functional>
#include <string>
#include <vector>

class Bitmap32;

// What the benchmarks share: pictures that look like photographs, timing,
// peer tools run without a shell, and one way of printing results.
namespace bench {

// Smooth light and colour, edges and fine grain: what a camera gives.
Bitmap32 photoLike(int width, int height);

double seconds(const std::function<void()>& work);

// The tool's path in the system folders, or empty.
std::string findTool(const char* name);
// Runs a command with its output thrown away; false when it fails.
bool runTool(const std::vector<std::string>& args);
// Wall time of one run; negative when the tool failed.
double toolSeconds(const std::vector<std::string>& args);

// The best (least) of several measurements; a failure sticks.
struct Best
{
    double value = 1e30;
    void add(double v);
    bool valid() const { return value >= 0 && value < 1e29; }
};

void report(const std::string& what, const std::string& against, double ratio,
            const std::string& goal, bool met);
void missing(const std::string& what, const std::string& against, const std::string& why);

// A field of /proc/self/status in kilobytes ("VmRSS:", "VmHWM:"), or -1.
long statusKilobytes(const char* field);

} // namespace bench
