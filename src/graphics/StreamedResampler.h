#pragma once

#include <cstdint>
#include <functional>

class Bitmap32;
struct PictureError;

// Resampler::stretch for a source that arrives row by row, top to bottom,
// and is never held whole: only the rows that output rows still need are
// kept, in a ring. The output is the same, byte for byte, as stretching the
// whole source with the same filter.
class StreamedResampler
{
public:
    // Fills the next `count` rows of the source, each of its width; false
    // ends the run.
    using ReadRows = std::function<bool(uint32_t* const* rows, int count)>;

    struct Options
    {
        // Reading runs on a thread of its own beside the resampling.
        bool overlap = true;
        int vectorLevel = 2; // as Resampler::Options
        // Rows asked of read() at once.
        int chunkRows = 16;
        // Told why the run was refused, when it is for the picture budget.
        PictureError* error = nullptr;
    };

    // Reads every source row exactly once, also rows no output pixel needs,
    // so that damage at the end of a file fails the run here as it fails a
    // whole decode. Fills target at its size. False when read() failed; the
    // target's rows are then partly written. False too, before anything is
    // read, when the rows it would hold at once exceed the picture budget.
    static bool stretch(int sourceWidth, int sourceHeight, const ReadRows& read, Bitmap32& target,
                        int stretchFilter);
    static bool stretch(int sourceWidth, int sourceHeight, const ReadRows& read, Bitmap32& target,
                        int stretchFilter, const Options& options);
};
