/*
 * Streams the records of a dBase or FoxPro table whose shape is fixed in a shared DbfLayout.
 * next() loads records in blocks and skips those flagged deleted. value() then decodes one field
 * of the current record by its type letter, honouring the null-flag bits, and reads memo data
 * through a DbfMemoFile opened on first need. m_record points into m_buffer, so it is valid only
 * until the next block loads.
 */
#include "DbfCursor.h"

#include "ByteOrder.h"
#include "TableFile.h"
#include "core/Error.h"

#include <QDateTime>
#include <charconv>

namespace {

// Records are read in blocks of about this many bytes.
constexpr qint64 kBlockBytes = 256 * 1024;
// The first byte of each record holds this mark when the record is deleted.
constexpr char kDeleted = '*';
constexpr qint64 kMillisecondsPerDay = 86400000;

bool isBlank(char c)
{
    // Field bytes may be padded with blanks or NUL bytes.
    return c == ' ' || c == '\0';
}

// Narrows [begin, end) to its non-blank middle.
void trim(const char *&begin, const char *&end)
{
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
}

bool parseInteger(const char *begin, const char *end, qint64 &value)
{
    // A leading '+' is dropped because from_chars does not accept one.
    if (begin < end && *begin == '+')
        ++begin;
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

bool parseDouble(const char *begin, const char *end, double &value)
{
    if (begin < end && *begin == '+')
        ++begin;
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// A number kept as text: NULL when blank or unreadable (dBase writes asterisks
// for a value too wide for its field).
QVariant numberValue(const DbfField &field, const char *data)
{
    const char *begin = data;
    const char *end = data + field.length;
    trim(begin, end);
    if (begin == end)
        return {};
    // An integer field tries an integer first and falls back to a double, so '12.50' still reads,
    // as 12.5.
    if (field.fieldType == ftInteger || field.fieldType == ftLargeint) {
        qint64 integer;
        if (parseInteger(begin, end, integer))
            return integer;
    }
    double number;
    if (parseDouble(begin, end, number))
        return number;
    return {};
}

QVariant dateValue(const char *data)
{
    // Expects eight digits as YYYYMMDD; a blank date has no digits and reads as NULL.
    int parts[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    const char *p = data;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < widths[i]; ++j, ++p) {
            if (*p < '0' || *p > '9')
                return {};
            parts[i] = parts[i] * 10 + (*p - '0');
        }
    }
    const QDate date(parts[0], parts[1], parts[2]);
    return date.isValid() ? QVariant(date) : QVariant();
}

QVariant logicalValue(char c)
{
    switch (c) {
    case 'T':
    case 't':
    case 'Y':
    case 'y':
        return true;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        return false;
    default:
        return {};
    }
}

QVariant timestampValue(const char *data)
{
    const auto day = qint32(ByteOrder::le32(data));
    const auto milliseconds = qint32(ByteOrder::le32(data + 4));
    // The first word is a Julian day number and the second is milliseconds since midnight; a day
    // of 0 or less, or a time outside one day, gives NULL.
    if (day <= 0 || milliseconds < 0 || milliseconds >= kMillisecondsPerDay)
        return {};
    const QDate date = QDate::fromJulianDay(day);
    if (!date.isValid())
        return {};
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(milliseconds), Qt::UTC);
}

} // namespace

DbfCursor::DbfCursor(std::shared_ptr<const DbfLayout> layout)
    : m_layout(std::move(layout)), m_file(m_layout->path)
{
    openForReading(m_file);
}

bool DbfCursor::fillBuffer()
{
    const qint64 remaining = m_layout->recordCount - m_nextToLoad;
    if (remaining <= 0)
        return false;
    // With 1000-byte records a block holds 262; a record over 256 KiB still gets a block of one.
    const qint64 perBlock = std::max<qint64>(1, kBlockBytes / m_layout->recordLength);
    const qint64 count = std::min(remaining, perBlock);
    const qint64 bytes = count * m_layout->recordLength;
    // Seeks only before the first block; later blocks continue from where the previous read
    // stopped.
    if (m_nextToLoad == 0 && !m_file.seek(m_layout->headerLength))
        throw damagedTableFile(m_layout->path, QStringLiteral("its records can't be reached"));
    m_buffer.resize(bytes);
    if (m_file.read(m_buffer.data(), bytes) != bytes) {
        // The message names the last record of the block, counted from 1.
        throw damagedTableFile(
            m_layout->path,
            QStringLiteral("record %1 ends past the end of the file").arg(m_nextToLoad + count));
    }
    m_bufferStart = m_nextToLoad;
    m_nextToLoad += count;
    m_bufferedRecords = int(count);
    // Set to -1 so that next() steps to the block's first record.
    m_position = -1;
    return true;
}

bool DbfCursor::next()
{
    for (;;) {
        // Deleted records are skipped here, across block boundaries, so callers never see one.
        if (m_position + 1 >= m_bufferedRecords && !fillBuffer()) {
            m_record = nullptr;
            return false;
        }
        ++m_position;
        m_record = m_buffer.constData() + qint64(m_position) * m_layout->recordLength;
        if (*m_record != kDeleted)
            return true;
    }
}

bool DbfCursor::isNullFlagSet(int bit) const
{
    const char *flags = m_record + m_layout->nullFlagsOffset;
    // Bits count from the low bit of each byte: bit 10 is bit 2 of byte 1.
    return (uchar(flags[bit / 8]) >> (bit % 8)) & 1;
}

QVariant DbfCursor::memoValue(const DbfField &field, const char *data)
{
    quint32 block = 0;
    // The block number is either four little-endian bytes or decimal digits padded with blanks;
    // blank digits give 0.
    if (field.binaryPointer) {
        block = ByteOrder::le32(data);
    } else {
        const char *begin = data;
        const char *end = data + field.length;
        trim(begin, end);
        qint64 number = 0;
        if (begin != end &&
            (!parseInteger(begin, end, number) || number < 0 || number > 0xFFFFFFFFLL)) {
            throw damagedTableFile(
                m_layout->path, QStringLiteral("record %1 holds no block number in memo field %2")
                                    .arg(m_bufferStart + m_position + 1)
                                    .arg(field.name));
        }
        block = quint32(number);
    }
    // Block 0 means the field holds no memo.
    if (block == 0)
        return {};
    // Opened on first use and kept for the rest of the cursor's life.
    if (!m_memo)
        m_memo = std::make_unique<DbfMemoFile>(*m_layout->memo, m_layout->path);
    const QByteArray bytes = m_memo->read(block);
    // Only ftMemo is decoded as text; other memo-backed fields come back as raw bytes.
    if (field.fieldType == ftMemo)
        return m_layout->codePage.decode(bytes);
    return bytes;
}

QVariant DbfCursor::value(int column)
{
    Q_ASSERT(m_record && column >= 0 && column < m_layout->fields.size());
    const DbfField &field = m_layout->fields[column];
    // A set null bit wins over whatever bytes the field holds.
    if (field.nullBit >= 0 && isNullFlagSet(field.nullBit))
        return {};
    const char *data = m_record + field.offset;
    switch (field.type) {
    case 'C': {
        const char *end = data + field.length;
        // Only trailing padding is dropped; leading blanks stay part of the text.
        while (end > data && isBlank(end[-1]))
            --end;
        return m_layout->codePage.decode(data, end - data);
    }
    case 'N':
    case 'F':
        return numberValue(field, data);
    case 'D':
        return dateValue(data);
    case 'L':
        return logicalValue(*data);
    case 'I':
        // Signed 32-bit, widened to qint64.
        return qint64(qint32(ByteOrder::le32(data)));
    case 'Y':
        // A 64-bit integer counting ten-thousandths: 123456 gives 12.3456.
        return double(qint64(ByteOrder::le64(data))) / 10000.0;
    case 'T':
        return timestampValue(data);
    case 'B':
        // In Visual FoxPro this field stores a double; in other dialects it is a memo pointer.
        if (m_layout->visualFoxPro)
            return ByteOrder::leDouble(data);
        return memoValue(field, data);
    case 'V':
    case 'Q': {
        int length = field.length;
        // When the length bit is set, the field's last byte gives the stored length, capped at
        // length - 1 so that byte is never counted: a 10-byte field ending in 4 yields 4 bytes.
        if (isNullFlagSet(field.varLengthBit))
            length = std::min<int>(uchar(data[field.length - 1]), field.length - 1);
        if (field.fieldType == ftString)
            return m_layout->codePage.decode(data, length);
        return QByteArray(data, length);
    }
    default:
        // Any other type letter is read as a memo pointer.
        return memoValue(field, data);
    }
}
