#include "imagelist/listfile/ListFileReader.h"
#include "imagelist/listfile/ListFileWriter.h"

#include <cstdint>
#include <cstdlib>

// Any bytes: the reader must stay inside them, and whatever it makes of them
// must be a list that writes and reads back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ListFileReader::Result first =
        ListFileReader::read(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QByteArray written = ListFileWriter::write(first.rows);
    const ListFileReader::Result second = ListFileReader::read(written);
    if (!second.ok() || ListFileWriter::write(second.rows) != written)
        abort();
    return 0;
}
