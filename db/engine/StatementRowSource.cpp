#include "StatementRowSource.h"

#include "DeclaredType.h"
#include "LocalEngine.h"
#include "StatementTables.h"
#include "core/Error.h"
#include "db/sql/StoredDateTime.h"

#include <sqlite3.h>

namespace {

// The type of an expression column (no declared type) from its first value:
// MIN(OrderDate) is a date when its value is one in the stored form.
TFieldType typeOfValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return ftInteger;
    case SQLITE_FLOAT:
        return ftFloat;
    case SQLITE_BLOB:
        return ftBlob;
    case SQLITE_TEXT: {
        const QByteArrayView text(
            reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
            sqlite3_column_bytes(statement, column));
        if (StoredDateTime::toDate(text).isValid())
            return ftDate;
        if (StoredDateTime::toDateTime(text).isValid())
            return ftDateTime;
        if (StoredDateTime::toTime(text).isValid())
            return ftTime;
        return ftString;
    }
    default:
        return ftString;
    }
}

} // namespace

StatementRowSource::StatementRowSource(std::shared_ptr<LocalEngine> engine, sqlite3_stmt *statement,
                                       std::unique_ptr<StatementTables> tables)
    : m_engine(std::move(engine)), m_tables(std::move(tables)), m_statement(statement)
{
    try {
        m_rowPending = step();
    } catch (...) {
        sqlite3_finalize(m_statement);
        throw;
    }
    const int count = sqlite3_column_count(m_statement);
    m_columns.resize(count);
    for (int i = 0; i < count; ++i) {
        m_columns[i].name = QString::fromUtf8(sqlite3_column_name(m_statement, i));
        m_columns[i].type =
            DeclaredType::fieldTypeOfDeclared(sqlite3_column_decltype(m_statement, i));
        if (m_columns[i].type == ftUnknown)
            m_columns[i].type = m_rowPending ? typeOfValue(m_statement, i) : ftString;
    }
}

StatementRowSource::~StatementRowSource()
{
    sqlite3_finalize(m_statement);
}

bool StatementRowSource::step()
{
    if (m_done)
        return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    m_done = true;
    if (rc != SQLITE_DONE)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement))));
    return false;
}

bool StatementRowSource::next(QVector<QVariant> &row)
{
    if (!m_rowPending && !step())
        return false;
    m_rowPending = false;
    row.resize(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i)
        row[i] = value(i);
    return true;
}

QVariant StatementRowSource::value(int column) const
{
    const TFieldType type = m_columns[column].type;
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER: {
        const qint64 value = sqlite3_column_int64(m_statement, column);
        return type == ftBoolean ? QVariant(value != 0) : QVariant(value);
    }
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        const int size = sqlite3_column_bytes(m_statement, column);
        const QByteArrayView bytes(text, size);
        if (type == ftDate) {
            if (const QDate date = StoredDateTime::toDate(bytes); date.isValid())
                return date;
            if (const QDateTime stamp = StoredDateTime::toDateTime(bytes); stamp.isValid())
                return stamp;
        } else if (type == ftTime) {
            if (const QTime time = StoredDateTime::toTime(bytes); time.isValid())
                return time;
        } else if (type == ftDateTime) {
            if (const QDateTime stamp = StoredDateTime::toDateTime(bytes); stamp.isValid())
                return stamp;
        }
        // Text that is no stored date stays text rather than being lost.
        return QString::fromUtf8(text, size);
    }
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    default:
        return {};
    }
}
