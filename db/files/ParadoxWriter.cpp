/*
 * Builds a Paradox table without a key from field specs and writes rows to it through pxlib. The
 * constructor maps each spec to a pxlib type and record width, checks the code page and the
 * widths, and creates the file. When a memo or blob field is present it also creates the .mb file
 * beside the table. The widths, summed into the record size, fix where each field sits in a
 * record. append lays out one zero-filled record field after field, put encodes each non-null
 * value into its slice, and any failure raises DatabaseError through fail.
 */
#include "ParadoxWriter.h"

#include "core/Error.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// Dates are stored as days counted from this Julian day number, so a date whose Julian day is
// 1721426 is stored as 1.
constexpr qint64 kJulianDayOfDayZero = 1721425;
constexpr double kMillisecondsPerDay = 86400000.0;

// pxlib's type code and the field's length in the record.
std::pair<char, int> pxType(const ParadoxFieldSpec &field)
{
    // Memo and blob fields keep size bytes in the record plus 10 more, so a size of 20 gives a
    // width of 30. A type not listed returns 0, which the constructor rejects.
    switch (field.type) {
    case ftString:
        return {pxfAlpha, field.size};
    case ftSmallint:
        return {pxfShort, 2};
    case ftInteger:
        return {pxfLong, 4};
    case ftAutoInc:
        return {pxfAutoInc, 4};
    case ftFloat:
        return {pxfNumber, 8};
    case ftCurrency:
        return {pxfCurrency, 8};
    case ftBoolean:
        return {pxfLogical, 1};
    case ftDate:
        return {pxfDate, 4};
    case ftTime:
        return {pxfTime, 4};
    case ftDateTime:
        return {pxfTimestamp, 8};
    case ftMemo:
        return {pxfMemoBLOb, field.size + 10};
    case ftBlob:
        return {pxfBLOb, field.size + 10};
    case ftBytes:
        return {pxfBytes, field.size};
    default:
        return {0, 0};
    }
}

} // namespace

ParadoxWriter::ParadoxWriter(const QString &path, const QVector<ParadoxFieldSpec> &fields,
                             int codePage)
    : m_path(path), m_fields(fields), m_codePage(CodePage::fromNumber(codePage))
{
    // A code page whose number comes back as 0 is treated as one that can't be written, and this
    // is checked before any file is made.
    if (m_codePage.number() == 0)
        fail(QStringLiteral("code page %1 can't be written").arg(codePage));
    QVector<QByteArray> names;
    QVector<pxfield_t> pxFields;
    bool hasBlob = false;
    for (const ParadoxFieldSpec &field : fields) {
        const auto [type, length] = pxType(field);
        // Widths outside 1..255 are refused before the file is created, so an ftString of size 0,
        // or a memo of size 246 (width 256), fails here.
        if (type == 0 || length < 1 || length > 255)
            fail(QStringLiteral("field %1 has a type or size a Paradox table can't hold")
                     .arg(field.name));
        // names holds the encoded bytes that each pxfield_t points into. It must stay alive until
        // m_doc.create, which duplicates every name.
        names.append(m_codePage.encode(field.name));
        pxFields.append(pxfield_t{names.last().data(), type, length, 0});
        m_lengths.append(length);
        m_recordSize += length;
        hasBlob = hasBlob || field.type == ftMemo || field.type == ftBlob;
    }
    if (!m_doc.create(path, pxFields, m_codePage.number()))
        fail(m_doc.lastError());
    if (hasBlob) {
        const QFileInfo info(path);
        // The blob file takes the table's complete base name, so /data/cust.db gets /data/cust.mb.
        const QString blobPath =
            info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".mb");
        if (!m_doc.createBlobFile(blobPath))
            fail(m_doc.lastError());
    }
}

void ParadoxWriter::fail(const QString &problem) const
{
    throw DatabaseError(QStringLiteral("Can't write table file %1: %2")
                            .arg(QDir::toNativeSeparators(m_path), problem));
}

// data points at this field's slice of the record and length is its width. A value is converted by
// QVariant's own rules, so a smallint value beyond the short range is cut by the cast.
void ParadoxWriter::put(const ParadoxFieldSpec &field, char *data, int length,
                        const QVariant &value)
{
    pxdoc_t *doc = m_doc.get();
    switch (field.type) {
    case ftString: {
        QByteArray text = m_codePage.encode(value.toString());
        PX_put_data_alpha(doc, data, length, text.data());
        break;
    }
    case ftSmallint:
        PX_put_data_short(doc, data, length, short(value.toInt()));
        break;
    case ftInteger:
    case ftAutoInc:
        PX_put_data_long(doc, data, length, value.toInt());
        break;
    case ftFloat:
    case ftCurrency:
        PX_put_data_double(doc, data, length, value.toDouble());
        break;
    case ftBoolean:
        PX_put_data_byte(doc, data, length, value.toBool() ? 1 : 0);
        break;
    // A date becomes its day offset from kJulianDayOfDayZero, and a time becomes its milliseconds
    // since midnight.
    case ftDate:
        PX_put_data_long(doc, data, length,
                         int(value.toDate().toJulianDay() - kJulianDayOfDayZero));
        break;
    case ftTime:
        PX_put_data_long(doc, data, length, value.toTime().msecsSinceStartOfDay());
        break;
    case ftDateTime: {
        const QDateTime timestamp = value.toDateTime();
        // Days and milliseconds are combined into one double: day 1 at 00:00:01 gives 1 × 86400000
        // + 1000 = 86401000.
        const double days = double(timestamp.date().toJulianDay() - kJulianDayOfDayZero);
        PX_put_data_double(doc, data, length,
                           days * kMillisecondsPerDay + timestamp.time().msecsSinceStartOfDay());
        break;
    }
    case ftMemo:
    case ftBlob: {
        QByteArray bytes =
            field.type == ftMemo ? m_codePage.encode(value.toString()) : value.toByteArray();
        // An empty memo or blob is not written, which leaves the record's zero bytes, the same as
        // for a NULL value.
        if (!bytes.isEmpty() &&
            PX_put_data_blob(doc, data, length, bytes.data(), int(bytes.size())) < 0)
            fail(m_doc.lastError());
        break;
    }
    case ftBytes: {
        // Pads with zero bytes or cuts to exactly the field width: for width 4, "ab" becomes
        // "ab\0\0" and "abcdef" becomes "abcd".
        QByteArray bytes = value.toByteArray().leftJustified(length, '\0', true);
        PX_put_data_bytes(doc, data, length, bytes.data());
        break;
    }
    default:
        break;
    }
}

void ParadoxWriter::append(const QVector<QVariant> &row)
{
    // The record starts zeroed, so a NULL, invalid or missing value leaves its field all zero
    // bytes. Values beyond the field count are ignored.
    QByteArray record(m_recordSize, '\0');
    int offset = 0;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (i < row.size() && row[i].isValid() && !row[i].isNull())
            put(m_fields[i], record.data() + offset, m_lengths[i], row[i]);
        // The offset advances for every field, whether written or not, which keeps later fields at
        // their places.
        offset += m_lengths[i];
    }
    if (PX_put_record(m_doc.get(), record.data()) < 0)
        fail(m_doc.lastError());
}
