// libFuzzer target: TIFF headers and decodes (see CodecFuzz.h), and the
// strip-at-a-time reader over the same bytes as a file: whatever it reads
// must be what the whole decode gives.
#include "CodecFuzz.h"

#include <QString>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

void fuzzRowReader(const uint8_t* data, size_t size)
{
    const int fd = ::memfd_create("tiff", 0);
    if (fd < 0)
        return;
    if (::write(fd, data, size) == ssize_t(size)) {
        TiffRowReader reader(QStringLiteral("/proc/self/fd/") + QString::number(fd));
        if (reader.open() && int64_t(reader.width()) * reader.height() <= 4 * 1024 * 1024) {
            std::vector<uint32_t> pixels(size_t(reader.width()) * size_t(reader.height()));
            bool read = true;
            for (int y = 0; y < reader.height() && read; ++y) {
                uint32_t* rows[1] = {pixels.data() + size_t(y) * size_t(reader.width())};
                read = reader.readRows(rows, 1);
            }
            // Every row read: the whole decode reads the same strips.
            Bitmap32 whole;
            if (read && (!TiffCodec::decode({data, size}, whole) ||
                         whole.width() != reader.width() || whole.height() != reader.height() ||
                         std::memcmp(pixels.data(), whole.bits(), pixels.size() * 4) != 0))
                __builtin_trap();
        }
    }
    ::close(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzRowReader(data, size);
    return fuzzCodec(PictureFormat::Tiff, data, size);
}
