#pragma once

#include "common/ZintaraError.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// A thumbnail could not be written to the store: its text names the file
// and the system's reason (the disk is full, the file cannot be written).
class ThumbnailStoreError : public ZintaraError
{
public:
    using ZintaraError::ZintaraError;
};

// The thumbnails made during this run, in the SQLite file "thumbs.tdb",
// table "thumbnail" (imageid, bitmap). A record's bitmap holds its width and
// height followed by the pixels in the layout of QImage::Format_RGB32, so a
// look-up hands the painter an image it draws without converting.
//
// Every call is whole under the store's own lock: the worker threads store
// while the painting looks up.
class ThumbnailCache
{
public:
    ThumbnailCache();
    ~ThumbnailCache();
    ThumbnailCache(const ThumbnailCache&) = delete;
    ThumbnailCache& operator=(const ThumbnailCache&) = delete;

    // Until the first recreate() the store is closed and nothing is drawn.
    bool isOpen() const;
    // Closes the store, deletes the file at path and creates an empty one
    // there. Throws ZintaraError when the file cannot be made; the store is
    // closed then.
    void recreate(const QString& path);
    void close();

    // Stores a thumbnail; returns its imageid. Throws ThumbnailStoreError
    // when the store is closed or the write fails.
    int append(const QImage& thumbnail);
    // The thumbnail stored under imageId; none for -1, an unknown key, a
    // closed store or a damaged record.
    std::optional<QImage> lookup(int imageId) const;
    // 0 for a closed store.
    int recordCount() const;
    // Counts the stores made and closed: a key given before a change of it
    // may stand for another thumbnail after.
    uint64_t generation() const;

    // The record form, for tests and tools: header and pixels.
    static QByteArray encode(const QImage& thumbnail);
    static std::optional<QImage> decode(const void* data, size_t size);

private:
    struct Statements;
    void closeLocked();

    mutable std::mutex m_lock;
    sqlite3* m_db = nullptr;
    QString m_path;
    uint64_t m_generation = 0;
    std::unique_ptr<Statements> m_statements;
};
