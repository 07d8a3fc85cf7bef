#include "graphics/codecs/PictureCodecs.h"

#include "graphics/PictureBudget.h"
#include "graphics/RegularFile.h"

#include <cerrno>
#include <new>
#include <unistd.h>

namespace {

// Enough for every format's headers where writers usually put them.
constexpr size_t kHeadBytes = 64 * 1024;
// A file larger than this is no picture we could hold anyway.
constexpr size_t kLargestFile = size_t(1) << 31;

} // namespace

namespace PictureCodecs {

bool handles(PictureFormat format)
{
    const PictureKind* kind = PictureKinds::of(format);
    return kind && kind->decode;
}

std::optional<PictureHeader> readInfo(PictureFormat format, std::span<const uint8_t> data)
{
    if (!handles(format))
        return std::nullopt;
    // A picture too large to decode is no row worth adding.
    std::optional<PictureHeader> info = PictureKinds::of(format)->readInfo(data);
    if (info && !PictureBudget::fits(uint64_t(info->width), uint64_t(info->height),
                                     PictureBudget::frameBytes()))
        return std::nullopt;
    return info;
}

bool decode(PictureFormat format, std::span<const uint8_t> data, Bitmap32& out,
            PictureError* error)
{
    return handles(format) && PictureKinds::of(format)->decode(data, out, error);
}

std::optional<FileBytes> readFile(const QString& path, size_t limit)
{
    const RegularFile file = RegularFile::open(path);
    if (!file.isOpen() || file.size() > kLargestFile)
        return std::nullopt;
    FileBytes bytes;
    try {
        bytes.resize(size_t(std::min<uint64_t>(file.size(), limit)));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n =
            ::pread(file.descriptor(), bytes.data() + got, bytes.size() - got, off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // shorter than it was: what is there is judged
        got += size_t(n);
    }
    bytes.resize(got);
    return bytes;
}

std::optional<PictureHeader> readFileInfo(PictureFormat format, const QString& path)
{
    const std::optional<FileBytes> head = readFile(path, kHeadBytes);
    if (!head)
        return std::nullopt;
    if (std::optional<PictureHeader> info = readInfo(format, *head))
        return info;
    if (head->size() < kHeadBytes)
        return std::nullopt; // that was the whole file
    const std::optional<FileBytes> whole = readFile(path);
    return whole ? readInfo(format, *whole) : std::nullopt;
}

} // namespace PictureCodecs
