/*
 * Turns Row values into the bytes of a list file. Numbers go through le(), chunk() puts a type and
 * a size before a body, and record() nests these: a row chunk holds a base chunk, the user data
 * and the caption, with the children inside the base chunk. file() makes a whole version 2 list,
 * while records from oldRecord() are joined to an identifier by the caller.
 */
#pragma once

// An encoder of list files written from the format's tables alone, kept
// apart from the program's writer so that each checks the other.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace encoder {

// Lowest byte first: le(0x2045, 2) gives 45 20. At most 8 bytes, the width of the value.
inline QByteArray le(uint64_t value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}
inline QByteArray u8(uint8_t v)
{
    return le(v, 1);
}
inline QByteArray u16(uint16_t v)
{
    return le(v, 2);
}
inline QByteArray u32(uint32_t v)
{
    return le(v, 4);
}
inline QByteArray i32(int32_t v)
{
    return le(uint32_t(v), 4);
}
inline QByteArray i64(int64_t v)
{
    return le(uint64_t(v), 8);
}

// The identifier: 45 20 56 00 54 00 vv 00 20 00 46 20.
inline QByteArray identifier(uint16_t version = 2)
{
    return u16(0x2045) + u16(0x0056) + u16(0x0054) + u16(version) + u16(0x0020) + u16(0x2046);
}

// The size leaves out the 8-byte head: a body of 2 bytes makes a chunk of 10 with size 2.
inline QByteArray chunk(int32_t type, const QByteArray& body)
{
    return i32(type) + i32(int32_t(body.size())) + body;
}

// The count is in bytes, not characters, and no zero byte ends the text.
inline QByteArray text(const QByteArray& bytes)
{
    return i32(int32_t(bytes.size())) + bytes;
}

struct Row
{
    QByteArray fileName;
    int64_t fileSize = 0;
    int32_t fileAge = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t bitDepth = 0;
    QByteArray effectPlugin;
    QByteArray effectProc;
    QByteArray effectParams;
    int32_t imageId = -1;
    // Encoded as given; the program's writer, in contrast, clears some bits and sets 0x0001.
    uint16_t states = 0x0001;
    std::vector<Row> children;
};

// 41 bytes plus the texts: a name of 8 bytes without an effect gives 49.
inline QByteArray entryBytes(const Row& r)
{
    return text(r.fileName) + i64(r.fileSize) + i32(r.fileAge) + i32(r.width) + i32(r.height) +
           u8(r.bitDepth) + text(r.effectPlugin) + text(r.effectProc) + text(r.effectParams) +
           i32(r.imageId);
}

inline QByteArray captionChunk(int number)
{
    QByteArray body;
    // Digits become 16-bit units: 12 gives 31 00 32 00.
    for (const char digit : QByteArray::number(number))
        body += u16(uint16_t(digit));
    return chunk(3, body);
}

// Version 2 base body: count, height 94, state word, alignment, check
// state, check type, reserved.
inline QByteArray baseBody(uint32_t childCount, uint16_t states)
{
    return u32(childCount) + u32(94) + u16(states) + u8(0) + u8(0) + u8(0) + u32(0);
}

// number: 1-based position among the siblings.
inline QByteArray record(const Row& r, int number)
{
    QByteArray children;
    for (size_t i = 0; i < r.children.size(); ++i)
        children += record(r.children[i], int(i) + 1);
    // The children are part of the base body, so the base chunk's size covers them.
    const QByteArray base = chunk(2, baseBody(uint32_t(r.children.size()), r.states) + children);
    return chunk(1, base + chunk(4, entryBytes(r)) + captionChunk(number));
}

inline QByteArray file(const std::vector<Row>& rows)
{
    // Counts top-level rows; nested ones are counted in their parent's base body.
    QByteArray out = identifier() + u32(uint32_t(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        out += record(rows[i], int(i) + 1);
    return out;
}

// Versions 0 and 1: no row count, a 12-byte base body with a one-byte state.
inline QByteArray oldRecord(const Row& r, uint8_t state, int number)
{
    // Nested rows get the same state byte; the states of the Row are not used.
    QByteArray children;
    for (size_t i = 0; i < r.children.size(); ++i)
        children += oldRecord(r.children[i], state, int(i) + 1);
    const QByteArray base = chunk(2, u32(uint32_t(r.children.size())) + u32(94) + u8(state) +
                                         u8(0) + u8(0) + u8(0) + children);
    return chunk(1, base + chunk(4, entryBytes(r)) + captionChunk(number));
}

} // namespace encoder
