#include "graphics/PictureHeader.h"

#include "graphics/PictureFormat.h"
#include "graphics/codecs/PictureCodecs.h"

std::optional<PictureHeader> PictureHeader::read(const QString& path)
{
    const PictureKind* kind = PictureKinds::of(PictureFormats::ofFile(path));
    if (!kind || !kind->readFileHeader)
        return std::nullopt;
    return kind->readFileHeader(path);
}
