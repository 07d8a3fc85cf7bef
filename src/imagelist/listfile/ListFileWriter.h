#pragma once

#include <QByteArray>

class ImageTree;

// Encodes a whole list as the bytes of a list file (version 2).
class ListFileWriter
{
public:
    static QByteArray write(const ImageTree& tree);
};
