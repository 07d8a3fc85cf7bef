#pragma once

#include <QByteArray>
#include <QImage>
#include <utility>
#include <vector>

// Writes a small opaque picture as an 8-bit RGB PNG with text chunks, in one
// pass: the rows filtered by their left neighbours and deflated at the
// fastest level. For thumbnails, where a general image writer's set-up costs
// more than the pixels.
class ThumbnailPng
{
public:
    using Texts = std::vector<std::pair<QByteArray, QByteArray>>;
    // Empty when the picture is empty or the texts cannot be stored
    // (keywords of 1 to 79 Latin-1 characters, no NUL in keyword or text).
    static QByteArray encode(const QImage& picture, const Texts& texts);
};
