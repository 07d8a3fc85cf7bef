#include "graphics/codecs/JpegDecoder.h"

#include "graphics/Bitmap32.h"
#include "graphics/PictureBudget.h"
#include "graphics/RegularFile.h"
#include "graphics/codecs/PictureCodecs.h"

#include <QString>
#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jerror.h>
#include <jpeglib.h>
#include <new>
#include <vector>

namespace {

// The largest picture we agree to decode, in pixels of the full size
// (16384 x 16384): a forged header must not make us allocate gigabytes.
constexpr uint64_t kMaxPixels = uint64_t(1) << 28;

// A progressive file is decoded once per scan over the whole picture. Real
// encoders write about ten; a small forged file can carry thousands and keep
// the decoder busy for minutes. Past this many the file counts as damaged.
constexpr int kMaxScans = 100;

struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings that mean pixels were lost or invented make the decode fail.
void onMessage(j_common_ptr cinfo, int level)
{
    if (level != -1)
        return;
    switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
        onError(cinfo);
    default:
        break;
    }
}

void silence(j_common_ptr) {}

void onProgress(j_common_ptr cinfo)
{
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
        onError(cinfo);
}

} // namespace

struct JpegDecoder::State
{
    jpeg_decompress_struct cinfo{};
    ErrorManager error{};
    jpeg_progress_mgr progress{};
    std::FILE* file = nullptr;
    bool headerRead = false;
    bool used = false;
    bool started = false;
    bool cmyk = false;
    std::vector<uint8_t> cmykRow;

    State()
    {
        cinfo.err = jpeg_std_error(&error.pub);
        error.pub.error_exit = onError;
        error.pub.emit_message = onMessage;
        error.pub.output_message = silence;
        jpeg_create_decompress(&cinfo);
        progress.progress_monitor = onProgress;
        cinfo.progress = &progress;
    }
    ~State()
    {
        jpeg_destroy_decompress(&cinfo);
        if (file)
            std::fclose(file);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;
};

JpegDecoder::JpegDecoder() : m_state(std::make_unique<State>()) {}

JpegDecoder::~JpegDecoder() = default;

bool JpegDecoder::openFile(const QString& fileName)
{
    m_state = std::make_unique<State>();
    RegularFile file = RegularFile::open(fileName);
    if (!file.isOpen())
        return false;
    m_state->file = ::fdopen(file.descriptor(), "rb");
    if (!m_state->file)
        return false;
    file.release();
    jpeg_stdio_src(&m_state->cinfo, m_state->file);
    return readHeader();
}

bool JpegDecoder::openMemory(const uint8_t* data, size_t size)
{
    m_state = std::make_unique<State>();
    if (size == 0 || size > 0xFFFFFFFFu)
        return false;
    jpeg_mem_src(&m_state->cinfo, data, static_cast<unsigned long>(size));
    return readHeader();
}

bool JpegDecoder::readHeader()
{
    State& s = *m_state;
    if (setjmp(s.error.jump)) {
        s.headerRead = false;
        return false;
    }
    // The EXIF block holds the orientation; nothing else of the markers is kept.
    jpeg_save_markers(&s.cinfo, JPEG_APP0 + 1, 0xFFFF);
    if (jpeg_read_header(&s.cinfo, TRUE) != JPEG_HEADER_OK)
        return false;
    m_orientation = 1;
    for (jpeg_saved_marker_ptr m = s.cinfo.marker_list; m; m = m->next) {
        static constexpr uint8_t kExif[] = {'E', 'x', 'i', 'f', 0, 0};
        if (m->marker == JPEG_APP0 + 1 && m->data_length > sizeof kExif &&
            std::memcmp(m->data, kExif, sizeof kExif) == 0) {
            m_orientation = Orientation::fromExif({m->data, m->data_length});
            break;
        }
    }
    const uint64_t pixels = uint64_t(s.cinfo.image_width) * s.cinfo.image_height;
    if (pixels == 0 || pixels > kMaxPixels)
        return false;
    s.headerRead = true;
    return true;
}

int JpegDecoder::width() const
{
    return m_state->headerRead ? int(m_state->cinfo.image_width) : 0;
}

int JpegDecoder::height() const
{
    return m_state->headerRead ? int(m_state->cinfo.image_height) : 0;
}

int JpegDecoder::components() const
{
    return m_state->headerRead ? m_state->cinfo.num_components : 0;
}

void JpegDecoder::setScale(int scale)
{
    m_scale = std::clamp(scale, 0, 3);
}

// The reduced sizes of the DCT scaling: each side divided and rounded up.
int JpegDecoder::scaledWidth() const
{
    const int d = 1 << m_scale;
    return (width() + d - 1) / d;
}

int JpegDecoder::scaledHeight() const
{
    const int d = 1 << m_scale;
    return (height() + d - 1) / d;
}

uint64_t JpegDecoder::workBytes() const
{
    const State& s = *m_state;
    if (!s.headerRead)
        return 0;
    auto& cinfo = const_cast<jpeg_decompress_struct&>(s.cinfo);
    if (!cinfo.progressive_mode && !jpeg_has_multiple_scans(&cinfo))
        return 0;
    uint64_t bytes = 0;
    for (int c = 0; c < cinfo.num_components; ++c) {
        const jpeg_component_info& component = cinfo.comp_info[c];
        // Rows of blocks come in groups of the component's vertical factor.
        const uint64_t factor = uint64_t(std::max(component.v_samp_factor, 1));
        const uint64_t rows = (uint64_t(component.height_in_blocks) + factor - 1) / factor * factor;
        bytes += PictureBudget::times(uint64_t(component.width_in_blocks) * rows, sizeof(JBLOCK));
    }
    return bytes;
}

bool JpegDecoder::start(PictureError* error)
{
    return startHolding(0, error);
}

bool JpegDecoder::startHolding(unsigned frames, PictureError* error)
{
    State& s = *m_state;
    if (!s.headerRead || s.used)
        return false;
    s.used = true;
    jpeg_decompress_struct& cinfo = s.cinfo;
    s.cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;

    if (setjmp(s.error.jump))
        return false;
    cinfo.out_color_space = s.cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    cinfo.scale_num = 1;
    cinfo.scale_denom = 1u << m_scale;
    cinfo.do_fancy_upsampling = m_smoothChroma ? TRUE : FALSE;
    jpeg_calc_output_dimensions(&cinfo);
    const uint64_t work = workBytes();
    if (!PictureBudget::allowsDecode(uint64_t(cinfo.output_width), uint64_t(cinfo.output_height),
                                     work, frames, error))
        return false;
    // libjpeg's own limit for what it keeps, should it want more than we
    // counted: it then fails instead of allocating.
    const uint64_t held =
        frames * PictureBudget::frameOf(cinfo.output_width, cinfo.output_height);
    // (0 would mean no limit.)
    cinfo.mem->max_memory_to_use = long(
        std::clamp<uint64_t>(PictureBudget::frameBytes() - held, 1, uint64_t(LONG_MAX)));
    try {
        if (s.cmyk)
            s.cmykRow.resize(size_t(cinfo.output_width) * 4);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (setjmp(s.error.jump))
        return false;
    jpeg_start_decompress(&cinfo);
    s.started = true;
    return true;
}

namespace {

// Apart from readRows so that no variable it changes lives in the frame
// that a decoding error jumps back to.
void readScanlines(jpeg_decompress_struct& cinfo, bool cmyk, uint8_t* cmykRow,
                   uint32_t* const* rows, int count, std::jmp_buf& jump)
{
    const int w = int(cinfo.output_width);
    int done = 0;
    while (done < count) {
        if (cmyk) {
            JSAMPROW row = cmykRow;
            if (jpeg_read_scanlines(&cinfo, &row, 1) != 1)
                std::longjmp(jump, 1);
            // Adobe writes CMYK inverted; that is what nearly every CMYK file is.
            const bool inverted = cinfo.saw_Adobe_marker;
            uint32_t* target = rows[done];
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = row + 4 * x;
                const uint32_t k = inverted ? p[3] : 255 - p[3];
                const auto channel = [&](uint8_t v) {
                    return ((inverted ? v : 255 - v) * k + 127) / 255;
                };
                target[x] =
                    0xFF000000u | (channel(p[0]) << 16) | (channel(p[1]) << 8) | channel(p[2]);
            }
            ++done;
        } else {
            JSAMPROW samples[16];
            const int n = std::min(16, count - done);
            for (int i = 0; i < n; ++i)
                samples[i] = reinterpret_cast<JSAMPROW>(rows[done + i]);
            const JDIMENSION got = jpeg_read_scanlines(&cinfo, samples, JDIMENSION(n));
            // Our sources never suspend: no rows means no more data.
            if (got == 0)
                std::longjmp(jump, 1);
            done += int(got);
        }
    }
}

} // namespace

bool JpegDecoder::readRows(uint32_t* const* rows, int count)
{
    State& s = *m_state;
    jpeg_decompress_struct& cinfo = s.cinfo;
    if (!s.started || count < 0 || JDIMENSION(count) > cinfo.output_height - cinfo.output_scanline)
        return false;
    if (setjmp(s.error.jump)) {
        s.started = false;
        return false;
    }
    readScanlines(cinfo, s.cmyk, s.cmykRow.data(), rows, count, s.error.jump);
    if (cinfo.output_scanline == cinfo.output_height) {
        jpeg_abort_decompress(&cinfo);
        s.started = false;
    }
    return true;
}

bool JpegDecoder::decode(Bitmap32& out, PictureError* error)
{
    if (!startHolding(1, error))
        return false;
    const int w = int(m_state->cinfo.output_width);
    const int h = int(m_state->cinfo.output_height);
    Bitmap32 result;
    std::vector<uint32_t*> rows;
    try {
        result.setSizeUninitialized(w, h);
        rows.resize(size_t(h));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int y = 0; y < h; ++y)
        rows[size_t(y)] = result.scanLine(y);
    if (!readRows(rows.data(), h))
        return false;
    out.swap(result);
    return true;
}
