#include "thumbnails/ThumbnailMaker.h"

#include <QFileInfo>

ThumbnailMaker::ThumbnailMaker(std::optional<FreedesktopThumbnails> shared)
    : m_extractor(std::move(shared))
{}

QImage ThumbnailMaker::make(const QString& fileName) const
{
    if (!QFileInfo(fileName).isFile())
        return m_placeholders.fileNotFound();
    QImage thumbnail;
    if (m_extractor.extractShellThumbnail(fileName, thumbnail) && thumbnail.width() > 0 &&
        thumbnail.height() > 0)
        return thumbnail;
    return m_placeholders.noThumbnail();
}
