#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The .mb file of a Paradox table, where memo and blob fields keep values
// longer than the part of the field in the record. Read here rather than by
// pxlib: Debian's pxlib 0.6.8 overruns a stack buffer whenever it opens a
// blob file (it reads a 12-byte block header into a 9-byte struct).
//
// The file is made of 4096-byte blocks; block 0 is the header. Little-endian.
// A field of size n in the record:
// | offset | size | meaning |
// |      0 | n-10 | the first bytes of the value (all of it when it fits) |
// |   n-10 |    4 | offset of the value's block in the .mb; the low byte is the
// |        |      | value's index in a shared block (0xFF for a block of its own) |
// |   n-6  |    4 | length of the value (0: NULL) |
// |   n-2  |    2 | modification number |
//
// Block of one value (type 2):
// |  0 | 1 | 2 |
// |  1 | 2 | number of 4096-byte blocks it spans |
// |  3 | 4 | length of the value |
// |  7 | 2 | modification number |
// |  9 | . | the value (a graphic starts with 8 bytes of its own) |
//
// Shared block (type 3), up to 64 small values:
// |  0 |  1 | 3 |
// | 12 | 5 * 64 | per index: start / 16, length in 16-byte units rounded up,
// |    |        | 2 bytes modification number, length % 16 |
class ParadoxBlobFile {
public:
    // Opens the file; errors name tablePath.
    ParadoxBlobFile(const QString &path, const QString &tablePath);

    // The value stored at that block offset and index, of that length.
    // Raises DatabaseError when the pointer and the file disagree.
    QByteArray read(quint32 pointer, qint64 length);

private:
    [[noreturn]] void fail(const QString &problem) const;
    QByteArray readAt(qint64 offset, qint64 size);

    QString m_path;
    QString m_tablePath;
    QFile m_file;
    qint64 m_size = 0;
};
