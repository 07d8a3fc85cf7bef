#pragma once

class Bitmap32;

// Stretches a whole bitmap onto a whole target bitmap with the resampling
// filter of the wallpaper settings: 0 nearest neighbour, 1 box, 2 linear,
// 3 cubic B-spline, 4 Lanczos 3, 5 Mitchell; other values draw as 0.
// Channels are filtered independently (alpha too). Work is split by output
// rows across the processor's cores.
class Resampler
{
public:
    struct Options
    {
        int threads = 0;     // 0: one per core
        int vectorLevel = 2; // 0 portable loops, 1 up to 256-bit, 2 up to 512-bit vectors
    };

    // Fills all of target at its current size. Equal sizes copy.
    static void stretch(const Bitmap32& source, Bitmap32& target, int stretchFilter);
    static void stretch(const Bitmap32& source, Bitmap32& target, int stretchFilter,
                        const Options& options);
    // A new bitmap of width x height.
    static Bitmap32 resized(const Bitmap32& source, int width, int height, int stretchFilter);
};
