#include "graphics/PictureBudget.h"
#include "graphics/codecs/PictureCodecs.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <memory>
#include <new>
#include <vector>

// The first frame of a GIF on its logical screen; what the frame leaves
// uncovered, and its transparent colour, are transparent.
namespace {

struct Source
{
    std::span<const uint8_t> data;
    size_t at = 0;
};

int readGif(GifFileType* gif, GifByteType* buffer, int size)
{
    auto* s = static_cast<Source*>(gif->UserData);
    if (size <= 0 || s->at >= s->data.size())
        return 0;
    const size_t n = std::min<size_t>(size_t(size), s->data.size() - s->at);
    std::memcpy(buffer, s->data.data() + s->at, n);
    s->at += n;
    return int(n);
}

struct GifClose
{
    void operator()(GifFileType* g) const
    {
        int error = 0;
        DGifCloseFile(g, &error);
    }
};
using Gif = std::unique_ptr<GifFileType, GifClose>;

Gif open(Source& source)
{
    if (source.data.size() < 13)
        return {};
    int error = 0;
    Gif gif(DGifOpen(&source, readGif, &error));
    if (!gif || gif->SWidth <= 0 || gif->SHeight <= 0)
        return {};
    return gif;
}

} // namespace

namespace GifCodec {

std::optional<PictureHeader> readInfo(std::span<const uint8_t> data)
{
    Source source{data};
    const Gif gif = open(source);
    if (!gif)
        return std::nullopt;
    // The first frame's descriptor must follow, past any extensions: a file
    // that has none is no picture, and this costs no decoding.
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR || record == TERMINATE_RECORD_TYPE)
            return std::nullopt;
        if (record == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif.get()) == GIF_ERROR || gif->Image.Width <= 0 ||
                gif->Image.Height <= 0)
                return std::nullopt;
            break;
        }
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                return std::nullopt;
            while (block)
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    return std::nullopt;
        }
    }
    PictureHeader info;
    info.width = gif->SWidth;
    info.height = gif->SHeight;
    info.bitDepth = 8;
    return info;
}

bool decode(std::span<const uint8_t> data, Bitmap32& out, PictureError* error)
{
    Source source{data};
    const Gif gif = open(source);
    if (!gif || !PictureBudget::allows(uint64_t(gif->SWidth), uint64_t(gif->SHeight), error))
        return false;
    const int width = gif->SWidth, height = gif->SHeight;
    int transparent = -1;
    try {
        for (;;) {
            GifRecordType record;
            if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
                return false;
            if (record == TERMINATE_RECORD_TYPE)
                return false; // no picture at all
            if (record == EXTENSION_RECORD_TYPE) {
                int code = 0;
                GifByteType* block = nullptr;
                if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                    return false;
                if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                    GraphicsControlBlock control;
                    if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                        transparent = control.TransparentColor;
                }
                while (block) {
                    if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                        return false;
                }
                continue;
            }
            if (record != IMAGE_DESC_RECORD_TYPE)
                continue;
            if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
                return false;
            const GifImageDesc& frame = gif->Image;
            const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
            if (!map || frame.Width <= 0 || frame.Height <= 0 ||
                !PictureBudget::allows(uint64_t(frame.Width), 1, error))
                return false;
            Bitmap32 picture(width, height); // transparent where the frame is not
            std::vector<GifPixelType> line(size_t(frame.Width));
            // An interlaced frame sends rows in four passes.
            std::vector<int> order;
            if (frame.Interlace) {
                for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
                    for (int y = start; y < frame.Height; y += step)
                        order.push_back(y);
            } else {
                for (int y = 0; y < frame.Height; ++y)
                    order.push_back(y);
            }
            for (const int y : order) {
                if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR)
                    return false;
                const int top = frame.Top + y;
                if (top < 0 || top >= height)
                    continue;
                uint32_t* row = picture.scanLine(top);
                for (int x = 0; x < frame.Width; ++x) {
                    const int left = frame.Left + x;
                    const int index = line[size_t(x)];
                    if (left < 0 || left >= width || index == transparent ||
                        index >= map->ColorCount)
                        continue;
                    const GifColorType& c = map->Colors[index];
                    row[left] = 0xFF000000u | uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 |
                                uint32_t(c.Blue);
                }
            }
            out.swap(picture);
            return true;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace GifCodec
