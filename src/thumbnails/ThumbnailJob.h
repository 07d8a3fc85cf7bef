#pragma once

#include <QString>
#include <cstdint>

// One thumbnail to make, as the list painting hands it over: everything the
// worker needs, so that it never reads a row. A row is named by its id
// (ImageNode::id()); the main thread finds it again with ImageTree::findRow.
struct ThumbnailJob
{
    uint64_t rowId = 0;
    QString fileName;
    // Which filling of the queue the job belongs to; a result made for an
    // older one (before a rebuild of the cache) is thrown away.
    uint64_t generation = 0;
};

// What the worker hands back for a job: the row's id with the cache key of
// its thumbnail, or -1 when none was stored.
struct ThumbnailResult
{
    uint64_t rowId = 0;
    int32_t imageId = -1;
    uint64_t generation = 0;
    // Why the store refused the thumbnail, naming the file and the system's
    // reason; empty otherwise.
    QString notStored;
};
