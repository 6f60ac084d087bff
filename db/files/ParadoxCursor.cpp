/*
 * Walks a Paradox table's records and decodes their fields. The table is opened twice: as a QFile
 * for the raw blocks, and as a PxDocument so pxlib's decoding functions have a document; the blob
 * file is opened only when the layout names one. next() follows the block list of the shared
 * layout, loading each block's header and used records into m_block and pointing m_record at the
 * current record. value() decodes one field of that record, through pxlib for most types and
 * through local decoders for 4-byte integers, dates, times, timestamps and blobs. value() needs a
 * next() that returned true.
 */
#include "ParadoxCursor.h"

#include "ByteOrder.h"
#include "TableFile.h"
#include "core/Error.h"

#include <QDateTime>
#include <cmath>

namespace {

constexpr int kBlockHeader = 6;
// Paradox counts days from 1 January of year 1, that day being day 1.
constexpr qint64 kJulianDayOfDayZero = 1721425;
constexpr qint64 kMillisecondsPerDay = 86400000;
// Bytes a Graphic value carries before the image.
constexpr int kGraphicPrefix = 8;

// Memory that pxlib allocated for a value, given back to it.
class PxMemory {
public:
    PxMemory(pxdoc_t *doc, char *data) : m_doc(doc), m_data(data) {}
    // A null pointer is skipped, so a pxlib call that produced no buffer needs no freeing. Copying
    // is deleted so that each buffer is freed once.
    ~PxMemory()
    {
        if (m_data)
            m_doc->free(m_doc, m_data);
    }
    PxMemory(const PxMemory &) = delete;
    PxMemory &operator=(const PxMemory &) = delete;

private:
    pxdoc_t *m_doc;
    char *m_data;
};

// A Long, Date, Time or AutoInc value; false for NULL. pxlib's PX_get_data_long
// can't be used: on 64-bit systems it tests 8 bytes of a 4-byte buffer for
// zero, so it never sees NULL and reads past its stack buffer.
bool decodeLong(const char *data, qint32 &value)
{
    // Values are big-endian, and all four bytes zero is NULL.
    quint32 bits = ByteOrder::be32(data);
    if (bits == 0)
        return false;
    // Flipping the sign bit back restores two's complement: stored 0x80000005 gives 5, stored
    // 0x7FFFFFFF gives -1.
    bits ^= 0x80000000u;
    value = qint32(bits);
    return true;
}

QVariant dateFromDays(qint32 days)
{
    // A day count outside QDate's range gives NULL rather than an invalid date.
    const QDate date = QDate::fromJulianDay(days + kJulianDayOfDayZero);
    return date.isValid() ? QVariant(date) : QVariant();
}

QVariant timeFromMilliseconds(qint32 milliseconds)
{
    // Anything outside one day, including negative counts, is NULL.
    if (milliseconds < 0 || milliseconds >= kMillisecondsPerDay)
        return {};
    return QTime::fromMSecsSinceStartOfDay(int(milliseconds));
}

QVariant timestampFromMilliseconds(double milliseconds)
{
    // Rounding the day count down keeps the time of day non-negative for negative counts. The
    // bound of 1e8 days keeps the conversion to qint64 and Qt's date range sane. For example,
    // 90000000 ms gives day 1, so Julian day 1721426 (1 January of year 1), plus 3600000 ms:
    // 01:00.
    const double days = std::floor(milliseconds / kMillisecondsPerDay);
    if (!std::isfinite(days) || std::fabs(days) > 1e8)
        return {};
    const QDate date = QDate::fromJulianDay(qint64(days) + kJulianDayOfDayZero);
    const auto ofDay = qint64(std::llround(milliseconds - days * kMillisecondsPerDay));
    if (!date.isValid())
        return {};
    // With UTC, the added milliseconds meet no daylight-saving gap or local-time shift.
    return QDateTime(date, QTime(0, 0), Qt::UTC).addMSecs(ofDay);
}

} // namespace

ParadoxCursor::ParadoxCursor(std::shared_ptr<const ParadoxLayout> layout)
    : m_layout(std::move(layout)), m_file(m_layout->path)
{
    // The raw QFile and pxlib's document are opened separately; a refusal by pxlib is reported
    // with its own error text.
    openForReading(m_file);
    if (!m_doc.open(m_layout->path))
        fail(QStringLiteral("pxlib refuses it (%1)").arg(m_doc.lastError()));
    if (!m_layout->blobPath.isEmpty())
        m_blobs = std::make_unique<ParadoxBlobFile>(m_layout->blobPath, m_layout->path);
}

void ParadoxCursor::fail(const QString &problem) const
{
    throw damagedTableFile(m_layout->path, problem);
}

bool ParadoxCursor::next()
{
    const QVector<ParadoxBlock> &blocks = m_layout->blocks;
    // The loop runs before the first block (index -1) and whenever the current block's records are
    // used up. A block with zero records also fails the test at once, so empty blocks are skipped.
    while (m_blockIndex < 0 || m_position + 1 >= blocks[m_blockIndex].records) {
        // At the end of the chain, m_record is cleared so that value() can't read a stale record.
        // Later calls keep returning false, since m_blockIndex stays on the last block.
        if (m_blockIndex + 1 >= blocks.size()) {
            m_record = nullptr;
            return false;
        }
        const ParadoxBlock &block = blocks[++m_blockIndex];
        // Only the block header and the used records are read: for example, 3 records of 40 bytes
        // take 6 + 120 = 126 bytes.
        const qint64 size = kBlockHeader + qint64(block.records) * m_layout->recordSize;
        m_block.resize(size);
        // Blocks are numbered from 1, and block 1 starts right after the header, as in readBlocks.
        if (!m_file.seek(m_layout->headerSize + qint64(block.number - 1) * m_layout->blockSize) ||
            m_file.read(m_block.data(), size) != size) {
            fail(QStringLiteral("block %1 can't be read").arg(block.number));
        }
        // Set to -1 so that the increment below lands on record 0.
        m_position = -1;
    }
    ++m_position;
    ++m_recordNumber;
    // The pointer is valid only until the next block is loaded, since resizing m_block may move
    // its data.
    m_record = m_block.data() + kBlockHeader + qint64(m_position) * m_layout->recordSize;
    return true;
}

QVariant ParadoxCursor::blobValue(const ParadoxField &field, const char *data)
{
    // The record part holds a leader of n - 10 bytes, then a 4-byte pointer and a 4-byte length. A
    // field of size 20 has a leader of 10 bytes: an 8-byte value is taken from the record, while a
    // 300-byte value comes from the .mb.
    const int leader = field.length - 10;
    const qint64 length = ByteOrder::le32(data + leader + 4);
    // A stored length of 0 is NULL.
    if (length == 0)
        return {};
    // m_blobs exists here, because readLayout finds a blob file whenever a field has a memo or
    // blob type.
    QByteArray bytes = length <= leader ? QByteArray(data, length)
                                        : m_blobs->read(ByteOrder::le32(data + leader), length);
    if (field.pxType == pxfGraphic)
        bytes.remove(0, kGraphicPrefix);
    // Memo text is decoded with the table's code page; other blob types stay raw bytes.
    if (field.fieldType == ftMemo)
        return m_layout->codePage.decode(bytes);
    return bytes;
}

QVariant ParadoxCursor::value(int column)
{
    // Precondition: the last next() returned true, so m_record points at a record.
    Q_ASSERT(m_record && column >= 0 && column < m_layout->fields.size());
    const ParadoxField &field = m_layout->fields[column];
    pxdoc_t *doc = m_doc.get();
    char *data = m_record + field.offset;
    switch (field.pxType) {
    case pxfAlpha: {
        char *text = nullptr;
        // A result of zero or less is NULL or a failure; PxMemory frees the text on every return
        // path.
        const int result = PX_get_data_alpha(doc, data, field.length, &text);
        const PxMemory memory(doc, text);
        if (result <= 0 || !text)
            return {};
        // qstrnlen stops at the field length, or earlier at the NUL padding.
        return m_layout->codePage.decode(text, qstrnlen(text, field.length));
    }
    case pxfDate: {
        qint32 days = 0;
        return decodeLong(data, days) ? dateFromDays(days) : QVariant();
    }
    case pxfShort: {
        short number = 0;
        // Short is widened to qint64, as Long and AutoInc are.
        return PX_get_data_short(doc, data, 2, &number) > 0 ? QVariant(qint64(number)) : QVariant();
    }
    case pxfLong:
    case pxfAutoInc: {
        qint32 number = 0;
        return decodeLong(data, number) ? QVariant(qint64(number)) : QVariant();
    }
    case pxfCurrency:
    case pxfNumber: {
        double number = 0;
        return PX_get_data_double(doc, data, 8, &number) > 0 ? QVariant(number) : QVariant();
    }
    case pxfLogical: {
        char flag = 0;
        return PX_get_data_byte(doc, data, 1, &flag) > 0 ? QVariant(flag != 0) : QVariant();
    }
    case pxfTime: {
        qint32 milliseconds = 0;
        return decodeLong(data, milliseconds) ? timeFromMilliseconds(milliseconds) : QVariant();
    }
    case pxfTimestamp: {
        double milliseconds = 0;
        return PX_get_data_double(doc, data, 8, &milliseconds) > 0
                   ? timestampFromMilliseconds(milliseconds)
                   : QVariant();
    }
    case pxfBCD: {
        char *text = nullptr;
        const int result =
            PX_get_data_bcd(doc, reinterpret_cast<unsigned char *>(data), field.decimals, &text);
        const PxMemory memory(doc, text);
        if (result <= 0 || !text)
            return {};
        // pxlib writes the C locale's decimal point, which may be a comma.
        QByteArray number(text);
        number.replace(',', '.');
        bool ok = false;
        const double value = number.toDouble(&ok);
        return ok ? QVariant(value) : QVariant();
    }
    case pxfBytes:
        // As pxlib reads it (PX_get_data_bytes copies into a buffer it is not
        // sure it should allocate): a first byte of zero is NULL.
        return data[0] == 0 ? QVariant() : QVariant(QByteArray(data, field.length));
    default:
        // Only the memo and blob types reach this point, because readLayout refuses any field
        // whose type columnType does not map.
        return blobValue(field, data);
    }
}
