/*
 * Reads the values of memo and blob fields from a Paradox .mb file, given the pointer and length
 * taken from a record. read() splits the pointer into a block offset and an index, reads the
 * block's header and branches on its type byte. A single-value block holds the value right after
 * its 9-byte header. A shared block holds a table of 5-byte entries giving each value's start and
 * length. Every read goes through readAt, which checks the range against the file size taken at
 * opening; every mismatch raises a damaged-table error naming the table.
 */
#include "ParadoxBlobFile.h"

#include "ByteOrder.h"
#include "TableFile.h"
#include "core/Error.h"

#include <QFileInfo>

namespace {

// Block 0 is the header, so a file shorter than one block can hold no value and is refused at
// opening.
constexpr qint64 kBlockSize = 4096;
constexpr int kSingleHeader = 9;
constexpr int kSharedHeader = 12;
constexpr int kSharedEntry = 5;
constexpr quint8 kSingleBlock = 2;
constexpr quint8 kSharedBlock = 3;

} // namespace

ParadoxBlobFile::ParadoxBlobFile(const QString &path, const QString &tablePath)
    : m_path(path), m_tablePath(tablePath), m_file(path)
{
    openForReading(m_file, "blob file");
    m_size = m_file.size();
    if (m_size < kBlockSize)
        fail(QStringLiteral("its header is incomplete"));
}

void ParadoxBlobFile::fail(const QString &problem) const
{
    throw damagedTableFile(
        m_tablePath, QStringLiteral("blob file %1: %2").arg(QFileInfo(m_path).fileName(), problem));
}

QByteArray ParadoxBlobFile::readAt(qint64 offset, qint64 size)
{
    if (offset < 0 || size < 0 || offset + size > m_size)
        fail(QStringLiteral("a value at offset %1 runs past the end of the file").arg(offset));
    QByteArray bytes;
    if (!m_file.seek(offset) || (bytes = m_file.read(size)).size() != size)
        fail(QStringLiteral("the value at offset %1 can't be read").arg(offset));
    return bytes;
}

QByteArray ParadoxBlobFile::read(quint32 pointer, qint64 length)
{
    // Masking off the low byte makes the offset a multiple of 256: pointer 0x00002003 gives offset
    // 0x2000 (8192) and index 3.
    const qint64 offset = pointer & 0xFFFFFF00u;
    const int index = int(pointer & 0xFF);
    // Offsets below 4096 would land in the header block.
    if (offset < kBlockSize || offset >= m_size)
        fail(QStringLiteral("a value points to offset %1, outside the file").arg(offset));
    // Twelve bytes cover the header of either block type, since the single-value header needs only
    // 9.
    const QByteArray head = readAt(offset, kSharedHeader);
    switch (quint8(head[0])) {
    case kSingleBlock:
        // A value with a block of its own must be addressed with index 0xFF, and the block must
        // store the same length at byte 3.
        if (index != 0xFF || ByteOrder::le32(head.constData() + 3) != length)
            fail(QStringLiteral("the block at offset %1 holds another value").arg(offset));
        return readAt(offset + kSingleHeader, length);
    case kSharedBlock: {
        if (index >= 64)
            fail(QStringLiteral("the block at offset %1 has no value %2").arg(offset).arg(index));
        const QByteArray entry =
            readAt(offset + kSharedHeader + index * kSharedEntry, kSharedEntry);
        // Entry byte 0 counts 16-byte units from the block start, byte 1 the length in units
        // rounded up and byte 4 the remainder. For example, bytes 0x10, 3 and 5 give start 256 and
        // length (3 - 1) * 16 + 5 = 37.
        const qint64 start = qint64(uchar(entry[0])) * 16;
        const qint64 stored = (qint64(uchar(entry[1])) - 1) * 16 + uchar(entry[4]);
        // The value must lie wholly inside its 4096-byte block.
        if (stored != length || start + length > kBlockSize)
            fail(QStringLiteral("value %1 of the block at offset %2 has another length")
                     .arg(index)
                     .arg(offset));
        return readAt(offset + start, length);
    }
    // Any other type byte means the pointer reaches a block holding no value.
    default:
        fail(QStringLiteral("the block at offset %1 holds no value").arg(offset));
    }
}
