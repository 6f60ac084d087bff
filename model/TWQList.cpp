/*
 * Implements a list of fixed-size records, each held as its own heap block of m_size bytes behind
 * a unique_ptr in a vector. Move and Delete shift only the owning pointers, so a block's address
 * from Get stays valid until that record is deleted or the list is cleared or reloaded. Lookups go
 * to handlers set by the owner. WriteData writes the size, the count and then the raw blocks, and
 * ReadData rebuilds them through readRecord and Add.
 */
#include "TWQList.h"

#include "core/Error.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>

namespace {

// A record is read in pieces of at most this many bytes, so a size or count
// from a damaged stream allocates no more than the stream really holds.
constexpr qint64 kReadPiece = 64 * 1024;

[[noreturn]] void readError()
{
    throw StreamError(QStringLiteral("Stream read error"));
}

void writeAll(QIODevice &stream, const char *data, qint64 size)
{
    if (stream.write(data, size) != size)
        throw StreamError(QStringLiteral("Stream write error"));
}

void writeInt32(QIODevice &stream, qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    writeAll(stream, bytes, 4);
}

qint32 readInt32(QIODevice &stream)
{
    char bytes[4];
    if (stream.read(bytes, 4) != 4)
        readError();
    return qFromLittleEndian<qint32>(bytes);
}

// Grows the record one piece at a time, and an empty read means the stream ended early. A size of
// 200000 reads 65536 three times and then 3392.
QByteArray readRecord(QIODevice &stream, qint64 size)
{
    QByteArray record;
    while (record.size() < size) {
        const QByteArray piece = stream.read(qMin(kReadPiece, size - record.size()));
        if (piece.isEmpty())
            readError();
        record.append(piece);
    }
    return record;
}

} // namespace

TWQList::TWQList(int recordSize, QObject *parent) : QObject(parent), m_size(recordSize)
{
    Q_ASSERT(recordSize >= 0);
}

TWQList::~TWQList() = default;

int TWQList::Add(const void *record)
{
    // The block is left uninitialised because the memcpy fills all m_size bytes.
    auto block = std::make_unique_for_overwrite<char[]>(size_t(m_size));
    std::memcpy(block.get(), record, size_t(m_size));
    m_records.push_back(std::move(block));
    return Count() - 1;
}

void *TWQList::Get(int index) const
{
    return inRange(index) ? m_records[size_t(index)].get() : nullptr;
}

void TWQList::Put(int index, const void *record)
{
    // memmove is used because record may point into the stored block itself.
    if (inRange(index))
        std::memmove(m_records[size_t(index)].get(), record, size_t(m_size));
}

void TWQList::Delete(int index)
{
    if (inRange(index))
        m_records.erase(m_records.begin() + index);
}

void TWQList::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    // Both indexes are checked before anything changes, so a throw leaves the list as it was.
    // newIndex is checked first and is the one named when both are bad.
    for (int index : {newIndex, curIndex})
        if (!inRange(index))
            throw ListError(formatMessage("List index out of bounds (%d)", index));
    // newIndex is the final position, taken after the erase: moving 0 to 2 in [A,B,C] gives [B,C]
    // and then [B,C,A].
    auto record = std::move(m_records[size_t(curIndex)]);
    m_records.erase(m_records.begin() + curIndex);
    m_records.insert(m_records.begin() + newIndex, std::move(record));
}

void TWQList::Clear()
{
    m_records.clear();
}

void TWQList::Assign(const QObject *source)
{
    const auto *list = qobject_cast<const TWQList *>(source);
    // Skipping self-assignment matters because Clear would otherwise free the source's records
    // before they were copied.
    if (!list || list == this)
        return;
    Clear();
    // m_size is set before the copies so that Add copies the source's record size.
    m_size = list->m_size;
    for (const auto &record : list->m_records)
        Add(record.get());
}

int TWQList::Find(const QString &St) const
{
    int result = -1;
    if (m_onFind)
        m_onFind(const_cast<TWQList *>(this), St, result);
    return result;
}

void *TWQList::FindPt(const QString &St) const
{
    void *result = nullptr;
    if (m_onFindPt)
        m_onFindPt(const_cast<TWQList *>(this), St, result);
    return result;
}

void TWQList::WriteData(QIODevice &stream) const
{
    writeInt32(stream, m_size);
    writeInt32(stream, Count());
    for (const auto &record : m_records)
        writeAll(stream, record.get(), m_size);
}

void TWQList::ReadData(QIODevice &stream)
{
    Clear();
    const qint32 size = readInt32(stream);
    // Only the size is checked. A zero or negative count reads no records.
    if (size <= 0)
        readError();
    m_size = size;
    const qint32 count = readInt32(stream);
    for (qint32 i = 0; i < count; ++i)
        Add(readRecord(stream, size).constData());
}
