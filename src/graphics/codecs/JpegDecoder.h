#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class Bitmap32;
class QString;
struct PictureError;

// Decodes one JPEG picture with libjpeg-turbo, at full size or at 1/2, 1/4
// or 1/8 of each side. A damaged file ends in a false result, never in an
// exit or a crash; warnings that mean lost data (a truncated file, a bad
// entropy code) count as damage.
class JpegDecoder
{
public:
    JpegDecoder();
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    // Read the headers; false when the data is no JPEG or is damaged there.
    bool openFile(const QString& fileName);
    // The data must stay valid until decode() has returned.
    bool openMemory(const uint8_t* data, size_t size);

    // Full picture size, known after a successful open.
    int width() const;
    int height() const;
    // Colour components of the stored picture (1 grey, 3 colour, 4 CMYK),
    // known after a successful open.
    int components() const;
    // The EXIF orientation (1 as stored, 2-8 mirrored or turned), known
    // after a successful open. The decoder gives the picture as stored.
    int orientation() const { return m_orientation; }

    // 0 full size, 1 half, 2 quarter, 3 eighth of each side; others are clamped.
    void setScale(int scale);
    int scale() const { return m_scale; }
    // Smooth ("fancy") chroma upsampling, on by default. A picture that will
    // be shrunk to half its size or less loses nothing without it, and
    // decodes noticeably faster.
    void setSmoothChroma(bool on) { m_smoothChroma = on; }
    // Size that decode() gives at the current scale (sides rounded up).
    int scaledWidth() const;
    int scaledHeight() const;

    // One decode per open. On failure returns false and leaves out as it was.
    // A refusal for the picture budget is told in error.
    bool decode(Bitmap32& out, PictureError* error = nullptr);

    // Row by row instead of decode(), for a caller that never needs the
    // whole picture at once: start() once, then readRows() until all
    // scaledHeight() rows are read. Each row takes scaledWidth() pixels.
    // The rows come out as decode() gives them. No frame is held this way,
    // so only what libjpeg itself keeps (workBytes) must fit the picture
    // budget; decode() needs room for the frame too. A false result ends
    // the decode.
    bool start(PictureError* error = nullptr);
    bool readRows(uint32_t* const* rows, int count);

    // What libjpeg holds beside the rows, known after a successful open: a
    // progressive (or otherwise multi-scan) file keeps every coefficient of
    // the picture, 2 bytes a sample at full size whatever the scale. The
    // decode is refused when it and the frames held exceed PictureBudget.
    uint64_t workBytes() const;

private:
    struct State;
    bool readHeader();
    bool startHolding(unsigned frames, PictureError* error);

    std::unique_ptr<State> m_state;
    int m_scale = 0;
    int m_orientation = 1;
    bool m_smoothChroma = true;
};
