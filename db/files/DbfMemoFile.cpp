/*
 * Reads values from an xBase memo file by the block number a table field stores. The constructor
 * opens the file, records its size and reads the 512-byte header to settle the block size for the
 * kind. read turns a block number into a byte offset, checks it against the file size and decodes
 * the value by the kind's block layout. Every failure goes through fail, which throws naming the
 * table file rather than the memo file alone.
 */
#include "DbfMemoFile.h"

#include "ByteOrder.h"
#include "TableFile.h"
#include "core/Error.h"

#include <QFileInfo>

namespace {

constexpr qint64 kHeaderSize = 512;
constexpr char kEndMark = 0x1A;

} // namespace

DbfMemoFile::DbfMemoFile(const Location &location, const QString &tablePath)
    : m_location(location), m_tablePath(tablePath), m_file(location.path)
{
    openForReading(m_file, "memo file");
    m_size = m_file.size();
    const QByteArray header = readAt(0, kHeaderSize);
    if (header.size() < kHeaderSize)
        fail(QStringLiteral("its header is incomplete"));
    switch (location.kind) {
    case Kind::DBase3:
        m_blockSize = 512;
        break;
    case Kind::DBase4:
        m_blockSize = ByteOrder::le16(header.constData() + 20);
        // A dBase IV block size of 0 falls back to 512, while FoxPro treats 0 as damage since
        // every block would map to offset 0.
        if (m_blockSize == 0)
            m_blockSize = 512;
        break;
    case Kind::FoxPro:
        m_blockSize = ByteOrder::be16(header.constData() + 6);
        if (m_blockSize == 0)
            fail(QStringLiteral("its header gives a block size of 0"));
        break;
    }
}

void DbfMemoFile::fail(const QString &problem) const
{
    throw damagedTableFile(
        m_tablePath,
        QStringLiteral("memo file %1: %2").arg(QFileInfo(m_location.path).fileName(), problem));
}

QByteArray DbfMemoFile::readAt(qint64 offset, qint64 size)
{
    if (!m_file.seek(offset))
        fail(QStringLiteral("can't go to offset %1").arg(offset));
    return m_file.read(size);
}

QByteArray DbfMemoFile::readUntilEndMark(qint64 offset)
{
    QByteArray value;
    if (!m_file.seek(offset))
        fail(QStringLiteral("can't go to offset %1").arg(offset));
    // Reads 4096 bytes at a time and stops at the first 0x1A; with no mark the value runs to the
    // end of the file.
    while (!m_file.atEnd()) {
        const QByteArray chunk = m_file.read(4096);
        if (chunk.isEmpty())
            break;
        const qsizetype end = chunk.indexOf(kEndMark);
        if (end >= 0) {
            value.append(chunk.constData(), end);
            return value;
        }
        value.append(chunk);
    }
    return value;
}

QByteArray DbfMemoFile::read(quint32 block)
{
    const qint64 offset = qint64(block) * m_blockSize;
    // Offsets below 512 would land in the header: with 64-byte blocks, blocks 0 to 7 fail and
    // block 8 is the first accepted.
    if (offset < kHeaderSize || offset >= m_size) {
        fail(QStringLiteral("block %1 lies outside the file (%2 bytes)").arg(block).arg(m_size));
    }
    switch (m_location.kind) {
    case Kind::DBase3:
        return readUntilEndMark(offset);
    case Kind::DBase4: {
        const QByteArray head = readAt(offset, 8);
        // A block without the FF FF 08 00 mark is read as dBase III text.
        if (head.size() < 8 || !head.startsWith(QByteArrayLiteral("\xFF\xFF\x08\x00")))
            return readUntilEndMark(offset);
        const qint64 length = ByteOrder::le32(head.constData() + 4);
        // The dBase IV length counts its own 8 bytes, so less than 8 is impossible and the payload
        // is length minus 8.
        if (length < 8 || offset + length > m_size)
            fail(QStringLiteral("the value in block %1 runs past the end of the file").arg(block));
        return readAt(offset + 8, length - 8);
    }
    case Kind::FoxPro: {
        const QByteArray head = readAt(offset, 8);
        // FoxPro's length leaves out the 8 header bytes; a short head gives -1 so it fails the
        // same check.
        const qint64 length = head.size() < 8 ? -1 : qint64(ByteOrder::be32(head.constData() + 4));
        if (length < 0 || offset + 8 + length > m_size)
            fail(QStringLiteral("the value in block %1 runs past the end of the file").arg(block));
        return readAt(offset + 8, length);
    }
    }
    return {};
}
