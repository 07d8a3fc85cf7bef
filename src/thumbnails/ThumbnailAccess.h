#pragma once

#include "thumbnails/ThumbnailJob.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>

// Where the painting finds thumbnails: the cache of this run, and the way
// to ask for the ones it lacks.
struct ThumbnailAccess
{
    std::function<bool()> isOpen;
    // Hands over the job of a row the painting draws; a row that has its
    // thumbnail already is left alone there.
    std::function<void(const ThumbnailJob&)> request;
    std::function<std::optional<QImage>(int32_t imageId)> lookup;
    // Changes whenever the store is made again: the keys it gave before
    // mean nothing then. None for a store that is never made again.
    std::function<uint64_t()> generation = {};
};
