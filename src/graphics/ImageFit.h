#pragma once

// Where a picture of sourceWidth x sourceHeight goes inside a box: shrunk
// (never enlarged) to fit with its aspect ratio kept, and centred.
struct ImageFit
{
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
    bool needsResize = false;

    // The arithmetic runs in extended precision with ties rounded to even so
    // that every caller, the wallpaper and the list painting alike, gets the
    // same pixel sizes. Box sides below 1 count as 1, source sides below 0
    // as 0.
    static ImageFit compute(int sourceWidth, int sourceHeight, int boxWidth, int boxHeight);

    bool operator==(const ImageFit&) const = default;
};
