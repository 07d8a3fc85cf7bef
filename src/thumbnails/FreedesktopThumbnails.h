#pragma once

#include <QImage>
#include <QString>
#include <optional>

// The thumbnail cache that desktop programs share ("normal" size, at most
// 128 x 128): a PNG per picture, named by the MD5 of the picture's file URI,
// that names the picture (Thumb::URI) and its modification time
// (Thumb::MTime). A thumbnail is used only when both still match the file.
class FreedesktopThumbnails
{
public:
    static constexpr int kNormalSize = 128;

    // root: the cache's "thumbnails" folder, as userRoot() gives it.
    explicit FreedesktopThumbnails(const QString& root);
    // $XDG_CACHE_HOME/thumbnails, or ~/.cache/thumbnails when it is unset.
    static QString userRoot();

    QString root() const { return m_root; }
    // The file a thumbnail of the picture at path is stored in.
    QString thumbnailPath(const QString& path) const;

    // A valid thumbnail of the picture (path absolute, mtime in seconds
    // since the epoch); none when there is none, it is stale or damaged.
    std::optional<QImage> read(const QString& path, qint64 mtime) const;
    // Stores a thumbnail of at most kNormalSize on each side for other
    // programs. Silently does nothing when the cache cannot be written, or
    // when the picture lies inside the cache itself.
    void write(const QString& path, qint64 mtime, const QImage& thumbnail) const;

    // The picture's file URI as the desktop's own libraries spell it:
    // UTF-8 bytes, everything outside the unreserved characters and
    // "!$&'()*+,/:=@" escaped as %XX.
    static QString fileUri(const QString& absolutePath);

private:
    QString m_root;
};
