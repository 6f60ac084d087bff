#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The memo file of an xBase table, where memo, OLE and binary fields keep their
// values; a field of the table holds the number of the value's first block
// (the offset divided by the block size). Block 0 holds the header.
//
// dBase III .dbt (little-endian), blocks of 512 bytes:
// | offset | size | meaning |
// |      0 |    4 | next free block |
// |      4 |  508 | unused |
// A value is text from the start of its block up to a 0x1A byte (usually two).
//
// dBase IV .dbt (little-endian):
// | offset | size | meaning |
// |      0 |    4 | next free block |
// |      4 |    4 | block size in some files |
// |      8 |    8 | table name without extension |
// |     20 |    2 | block size in bytes (512 when 0) |
// A value's block starts with FF FF 08 00, then 4 bytes of length (these 8
// bytes included), then the bytes. A block without that mark is read as dBase III.
//
// FoxPro .fpt (big-endian):
// | offset | size | meaning |
// |      0 |    4 | next free block |
// |      6 |    2 | block size in bytes |
// A value's block starts with 4 bytes of type (0 picture, 1 text, 2 object),
// then 4 bytes of length (these 8 bytes not included), then the bytes.
class DbfMemoFile {
public:
    enum class Kind { DBase3, DBase4, FoxPro };

    struct Location {
        QString path;
        Kind kind = Kind::DBase3;
    };

    // Opens the memo file and checks its header. Errors name tablePath.
    DbfMemoFile(const Location &location, const QString &tablePath);

    // The value stored from that block; raises DatabaseError when the block
    // lies outside the file.
    QByteArray read(quint32 block);

private:
    [[noreturn]] void fail(const QString &problem) const;
    QByteArray readAt(qint64 offset, qint64 size);
    QByteArray readUntilEndMark(qint64 offset);

    Location m_location;
    QString m_tablePath;
    QFile m_file;
    qint64 m_size = 0;
    qint64 m_blockSize = 512;
};
