#include "graphics/PictureBudget.h"

#include <QtDebug>
#include <QtGlobal>
#include <algorithm>
#include <unistd.h>

namespace PictureBudget {

uint64_t frameBytes()
{
    constexpr uint64_t ceiling = uint64_t(1) << 30;
    // A lower budget for a machine shared with other work, and for tests
    // that show a small machine's refusal on a large one.
    bool set = false;
    const uint64_t megabytes = qEnvironmentVariableIntValue("ZINTARA_PICTURE_BUDGET_MB", &set);
    if (set && megabytes > 0)
        return std::min(ceiling, megabytes << 20);
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return ceiling;
    return std::min(ceiling, uint64_t(pages) * uint64_t(pageSize) / 4);
}

bool fits(uint64_t width, uint64_t height, uint64_t budget)
{
    if (width == 0 || height == 0)
        return true;
    // Divided, not multiplied: forged sides must not wrap round.
    return width <= budget / 4 / height;
}

bool allows(uint64_t width, uint64_t height)
{
    const uint64_t budget = frameBytes();
    if (fits(width, height, budget))
        return true;
    qWarning("Picture refused: %llu x %llu pixels need %llu MB, more than the %llu MB allowed",
             static_cast<unsigned long long>(width), static_cast<unsigned long long>(height),
             static_cast<unsigned long long>(width * height * 4 >> 20),
             static_cast<unsigned long long>(budget >> 20));
    return false;
}

} // namespace PictureBudget
