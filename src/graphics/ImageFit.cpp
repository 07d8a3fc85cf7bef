/*
 * Compares the picture with the box and lets the side that overshoots more set the scale, then
 * centres the result.
 */
#include "graphics/ImageFit.h"

#include <algorithm>
#include <cmath>

namespace {

using Extended = long double;

// Ties to even: the default rounding mode of the floating-point unit.
int roundToEven(Extended value)
{
    return static_cast<int>(std::nearbyintl(value));
}

} // namespace

ImageFit ImageFit::compute(int sw, int sh, int bw, int bh)
{
    sw = std::max(sw, 0);
    sh = std::max(sh, 0);
    bw = std::max(bw, 1);
    bh = std::max(bh, 1);

    ImageFit fit;
    fit.width = sw;
    fit.height = sh;
    fit.needsResize = true;

    const auto heightBinds = [&] {
        fit.width = roundToEven((Extended(bh) / Extended(sh)) * Extended(sw));
        fit.height = bh;
    };
    const auto widthBinds = [&] {
        fit.height = roundToEven((Extended(bw) / Extended(sw)) * Extended(sh));
        fit.width = bw;
    };

    // A picture that fits keeps its size. The later branches divide only by a source side larger
    // than its box side, so never by 0. 4000 x 3000 in 1920 x 1080 overshoots more in height and
    // becomes 1440 x 1080 with offsetX 240.
    if (bw >= sw && sh <= bh)
        fit.needsResize = false;
    else if (bw >= sw)
        heightBinds();
    else if (sh <= bh)
        widthBinds();
    else if (Extended(sh) / Extended(bh) > Extended(sw) / Extended(bw))
        heightBinds();
    else
        widthBinds();

    // A very thin picture can round to 0.
    fit.width = std::max(fit.width, 1);
    fit.height = std::max(fit.height, 1);
    fit.offsetX = (bw - fit.width) / 2;
    fit.offsetY = (bh - fit.height) / 2;
    return fit;
}
