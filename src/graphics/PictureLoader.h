#pragma once

#include "graphics/PictureFormat.h"

#include <QSize>
#include <cstdint>
#include <functional>

class Bitmap32;
class QString;
struct PictureError;

// Turns a picture file into a bitmap, turned to its orientation. The
// decoder is chosen by the file's first bytes (PictureFormats): JPEG through
// JpegDecoder, bitmaps through our reader, the other kinds through their
// libraries, an icon (".ico") through Qt; anything else fails. Pixels keep
// their alpha, straight, except where a method says otherwise. After any
// load of a picture larger than FreedMemory::kLargeLoadBytes at full size,
// the memory its decode freed goes back to the system. Every load of every
// kind tells, in error when given, why a picture it failed was refused
// (PictureError); a file that is missing or damaged leaves it empty.
class PictureLoader
{
public:
    // The reduced JPEG scale (0 full, 1 half, 2 quarter, 3 eighth) for a
    // picture of width x height wanted at wantedWidth x wantedHeight. The
    // divisor is 2, not a power of two, so r = 6 or 7 may come out up to a
    // quarter smaller than wanted.
    static int chooseJpegScale(int width, int height, int wantedWidth, int wantedHeight);

    // Full size. On failure returns false and leaves out as it was.
    // forShrinking: the picture will be shown at half its size or less, so
    // a JPEG may skip the smoothing of its colour planes.
    static bool loadFullSize(const QString& fileName, Bitmap32& out, bool forShrinking = false,
                             PictureError* error = nullptr);
    // The same, asking forShrinking with the picture's own full size once
    // its header is read (a file may have changed since the list recorded it).
    static bool loadFullSize(const QString& fileName, Bitmap32& out,
                             const std::function<bool(int width, int height)>& forShrinking,
                             PictureError* error = nullptr);

    // A JPEG, at a reduced scale chosen from the wanted size when
    // reducedScale is set: a failure returns false. Any other file at full
    // size: a failure is ignored and returns true. Either way a failure
    // leaves out as it was.
    static bool loadImageToBitmap32(Bitmap32& out, const QString& fileName, int wantedWidth,
                                    int wantedHeight, bool reducedScale,
                                    PictureError* error = nullptr);

    // A picture of width x height shown at target ends at half its size or
    // less along both sides: the smoothing of a JPEG's colour planes would
    // be undone by the shrink.
    static bool shrinksToHalf(int width, int height, QSize target);

    // The picture at the size sizeFor gives for its full size, resampled
    // with Resampler's stretchFilter: the same pixels as loadFullSize (with
    // forShrinking from shrinksToHalf) followed by Resampler::resized. A
    // JPEG, a PNG and a TIFF stored upright are resampled as they are
    // decoded and never held whole. Transparent parts are laid over black,
    // the colour around a picture on the desktop, before the resample. On
    // failure returns false and leaves out as it was.
    static bool loadResized(const QString& fileName,
                            const std::function<QSize(int width, int height)>& sizeFor,
                            int stretchFilter, Bitmap32& out, PictureError* error = nullptr);

    // The picture fitted into box (shrunk with its sides' ratio kept, never
    // enlarged), its transparent parts laid over background (0xRRGGBB):
    // what a pane or a list shows of it. The whole frame of a picture
    // larger than box is never held: a JPEG decodes at the smallest reduced
    // scale that still covers the box, a WebP is scaled by its decoder, and
    // a PNG or TIFF stored upright is resampled as its rows are read. Other
    // kinds, interlaced and turned ones decode whole first. On failure
    // returns false and leaves out as it was.
    static bool loadAtSize(const QString& fileName, QSize box, uint32_t background,
                           Bitmap32& out, PictureError* error = nullptr);

    // loadFullSize for a file whose kind the caller has read already.
    static bool loadFullSizeAs(PictureFormat format, const QString& fileName, Bitmap32& out,
                               bool forShrinking, PictureError* error = nullptr);

    static bool loadJpeg(const QString& fileName, Bitmap32& out, int scale,
                         bool smoothChroma = true, PictureError* error = nullptr);
};
