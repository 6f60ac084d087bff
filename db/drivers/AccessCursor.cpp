#include "AccessCursor.h"

#include "AccessDatabase.h"
#include "core/Error.h"

#include <QDateTime>
#include <QtEndian>
#include <algorithm>
#include <cmath>

// Row bytes of the current page: a row's start carries flags in its top bits.
constexpr int kRowOffsetMask = 0x1fff;
// The memo and OLE header: 4 bytes of length and flags, then page and row.
constexpr guint32 kLongValueLengthMask = 0x3fffffff;
// mdbtools reads an OLE value's first chunk (up to 64 bind sizes) into the bound buffer.
constexpr size_t kOleBufferSize = MDB_BIND_SIZE * 64;
// A damaged length must not ask for gigabytes: no memo is longer than this.
constexpr size_t kMaxMemoBytes = size_t(256) << 20;

namespace {

// A day count from 30 December 1899 with the time of day as its fraction; days
// before that date are negative while the fraction still counts forward.
QDateTime accessDateTime(double days)
{
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
        return {};
    const double whole = std::trunc(days);
    qint64 seconds = std::llround(std::fabs(days - whole) * 86400.0);
    QDate date = QDate(1899, 12, 30).addDays(qint64(whole));
    if (seconds >= 86400) {
        date = date.addDays(1);
        seconds -= 86400;
    }
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds)), Qt::UTC);
}

// Text mdbtools converts (code page, compressed Unicode) into a g_malloc'd string.
QString convertedText(char *text)
{
    const QString result = QString::fromUtf8(text);
    g_free(text);
    return result;
}

} // namespace

AccessCursor::AccessCursor(std::shared_ptr<const AccessDatabase> database, const QString &table)
    : m_database(std::move(database))
{
    m_handle = mdb_clone_handle(m_database->handle());
    const QByteArray name = table.toUtf8();
    MdbCatalogEntry *entry = mdb_get_catalogentry_by_name(m_handle, name.constData());
    m_table = entry ? mdb_read_table(entry) : nullptr;
    if (!m_table || !mdb_read_columns(m_table)) {
        if (m_table)
            mdb_free_tabledef(m_table);
        mdb_close(m_handle);
        throw DatabaseError(QStringLiteral("Can't read table %1 of the Access database %2")
                                .arg(table, m_database->path()));
    }
    m_rowFields.resize(m_table->num_cols);
    m_fields.resize(m_table->num_cols);
    m_oleBuffers.resize(m_table->num_cols);
    for (guint i = 0; i < m_table->num_cols; ++i) {
        if (static_cast<MdbColumn *>(g_ptr_array_index(m_table->columns, i))->col_type == MDB_OLE) {
            m_oleBuffers[i].resize(kOleBufferSize);
            mdb_bind_column(m_table, int(i) + 1, m_oleBuffers[i].data(), nullptr);
        }
    }
    mdb_rewind_table(m_table);
}

AccessCursor::~AccessCursor()
{
    mdb_free_tabledef(m_table);
    mdb_close(m_handle);
}

bool AccessCursor::next()
{
    if (!mdb_fetch_row(m_table))
        return false;
    // mdbtools binds a NULL and an empty text alike, so the row is split
    // again here for the fields' null flags.
    int start = 0;
    size_t size = 0;
    if (mdb_find_row(m_handle, int(m_table->cur_row) - 1, &start, &size) != 0 ||
        mdb_crack_row(m_table, start & kRowOffsetMask, size, m_rowFields.data()) < 0)
        throw DatabaseError(QStringLiteral("Can't read a row of table %1: the Access database %2 "
                                           "is damaged")
                                .arg(QString::fromUtf8(m_table->name), m_database->path()));
    for (const MdbField &field : m_rowFields)
        if (field.colnum >= 0 && size_t(field.colnum) < m_fields.size())
            m_fields[size_t(field.colnum)] = field;
    return true;
}

QVariant AccessCursor::value(int column)
{
    auto *definition = static_cast<MdbColumn *>(g_ptr_array_index(m_table->columns, guint(column)));
    const MdbField &field = m_fields[size_t(column)];
    // A yes/no field keeps its value in the null flag and is never NULL.
    if (definition->col_type == MDB_BOOL)
        return !field.is_null;
    if (field.is_null)
        return {};
    unsigned char *page = m_handle->pg_buf;
    const int start = field.start;
    switch (definition->col_type) {
    case MDB_BYTE:
        return int(mdb_get_byte(page, start));
    case MDB_INT:
        return int(qint16(mdb_get_int16(page, start)));
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return int(qint32(mdb_get_int32(page, start)));
    case MDB_FLOAT:
        return double(mdb_get_single(page, start));
    case MDB_DOUBLE:
        return mdb_get_double(page, start);
    case MDB_MONEY: // a 64-bit count of ten-thousandths
        return double(qFromLittleEndian<qint64>(page + start)) / 10000.0;
    case MDB_DATETIME:
        return accessDateTime(mdb_get_double(page, start));
    case MDB_NUMERIC:
        return convertedText(mdb_numeric_to_string(m_handle, start, definition->col_scale,
                                                   definition->col_prec))
            .toDouble();
    case MDB_BINARY:
        return QByteArray(reinterpret_cast<const char *>(page + start), field.siz);
    case MDB_OLE: {
        size_t size = 0;
        void *data = mdb_ole_read_full(m_handle, definition, &size);
        const QByteArray bytes(static_cast<const char *>(data), qsizetype(size));
        free(data);
        return bytes;
    }
    case MDB_MEMO: {
        // mdbtools cuts the converted text at the bind size: make room for the
        // whole memo (three bytes of UTF-8 at most per stored byte).
        const guint32 length = guint32(mdb_get_int32(page, start)) & kLongValueLengthMask;
        const size_t saved = m_handle->bind_size;
        mdb_set_bind_size(m_handle,
                          std::clamp<size_t>(size_t(length) * 3 + 16, saved, kMaxMemoBytes));
        const QString text =
            convertedText(mdb_col_to_string(m_handle, page, start, MDB_MEMO, field.siz));
        mdb_set_bind_size(m_handle, saved);
        return text;
    }
    default: // MDB_TEXT, MDB_REPID
        return convertedText(
            mdb_col_to_string(m_handle, page, start, definition->col_type, field.siz));
    }
}
