#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

// Builds Windows bitmap files byte by byte, independently of the reader.
struct BmpBytes
{
    QByteArray bytes;

    void u8(uint8_t v) { bytes.append(char(v)); }
    void u16(uint16_t v)
    {
        u8(uint8_t(v));
        u8(uint8_t(v >> 8));
    }
    void u32(uint32_t v)
    {
        u16(uint16_t(v));
        u16(uint16_t(v >> 16));
    }
    // Rows are padded to 4 bytes from where they start.
    void padRow(qsizetype rowStart)
    {
        while ((bytes.size() - rowStart) % 4)
            u8(0);
    }

    // File header plus a 40-byte (or larger) info header; the pixel offset is
    // patched by pixelsStart().
    void infoHeader(int width, int height, int bitCount, uint32_t compression,
                    uint32_t colorsUsed = 0, uint32_t headerSize = 40)
    {
        bytes.append("BM", 2);
        u32(0);
        u32(0);
        u32(0); // pixel offset, patched later
        u32(headerSize);
        u32(uint32_t(width));
        u32(uint32_t(height));
        u16(1);
        u16(uint16_t(bitCount));
        u32(compression);
        u32(0);
        u32(2835);
        u32(2835);
        u32(colorsUsed);
        u32(0);
    }
    void coreHeader(int width, int height, int bitCount)
    {
        bytes.append("BM", 2);
        u32(0);
        u32(0);
        u32(0);
        u32(12);
        u16(uint16_t(width));
        u16(uint16_t(height));
        u16(1);
        u16(uint16_t(bitCount));
    }
    // Fills the rest of a larger header with zeros, masks first.
    void headerTail(uint32_t headerSize, std::vector<uint32_t> masks)
    {
        for (uint32_t m : masks)
            u32(m);
        while (uint32_t(bytes.size()) < 14 + headerSize)
            u8(0);
    }
    void palette(const std::vector<uint32_t>& colours, bool core = false)
    {
        for (uint32_t c : colours) {
            u8(uint8_t(c));
            u8(uint8_t(c >> 8));
            u8(uint8_t(c >> 16));
            if (!core)
                u8(0);
        }
    }
    void pixelsStart()
    {
        const uint32_t at = uint32_t(bytes.size());
        for (int i = 0; i < 4; ++i)
            bytes[10 + i] = char(at >> (8 * i));
    }
    void finish()
    {
        const uint32_t size = uint32_t(bytes.size());
        for (int i = 0; i < 4; ++i)
            bytes[2 + i] = char(size >> (8 * i));
    }
};
