/*
 * Inline helpers that assemble or split 16-, 32- and 64-bit integers byte by byte, so the host's
 * byte order and alignment never matter.
 */
#pragma once

#include <QtGlobal>
#include <cstring>

// Reading integers and doubles of a given byte order from unaligned bytes.
namespace ByteOrder {

inline quint16 le16(const char *p)
{
    // Bytes go through uchar so that a byte of 0x80 or above does not sign-extend into the high
    // bits; bytes 34 12 give 0x1234.
    const auto *u = reinterpret_cast<const uchar *>(p);
    return quint16(u[0] | (u[1] << 8));
}

inline quint32 le32(const char *p)
{
    const auto *u = reinterpret_cast<const uchar *>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

inline quint64 le64(const char *p)
{
    // In little-endian order the low 32-bit word comes first.
    return quint64(le32(p)) | (quint64(le32(p + 4)) << 32);
}

inline quint16 be16(const char *p)
{
    const auto *u = reinterpret_cast<const uchar *>(p);
    return quint16((u[0] << 8) | u[1]);
}

inline quint32 be32(const char *p)
{
    const auto *u = reinterpret_cast<const uchar *>(p);
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | quint32(u[3]);
}

inline double leDouble(const char *p)
{
    const quint64 bits = le64(p);
    double value;
    // memcpy reinterprets the 64 bits as a double without breaking aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void putLe16(char *p, quint16 v)
{
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8);
}

inline void putLe32(char *p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

inline void putBe16(char *p, quint16 v)
{
    p[0] = char(v >> 8);
    p[1] = char(v & 0xFF);
}

inline void putBe32(char *p, quint32 v)
{
    // The most significant byte comes first: 0x01020304 writes 01 02 03 04.
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * (3 - i))) & 0xFF);
}

} // namespace ByteOrder
