/*
 * Steps one SQLite statement and hands each row to the dataset as QVariants. The constructor reads
 * the first row straight away, so that columns without a declared type can take their type from
 * it. next() first returns that pending row and then steps again. The statement and its virtual
 * tables are held until the source is destroyed.
 */
#include "StatementRowSource.h"

#include "ColumnValue.h"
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
    // A NULL first value says nothing about the column, so it falls to the default case and is
    // treated as text.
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
        // Date is tried first, then timestamp, then time, so a value valid in more than one form
        // takes the first of these that accepts it.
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
        // The destructor does not run when the constructor throws, so the statement is finalized
        // here before the error passes on.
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
        // Only columns that fieldTypeOfDeclared() could not type come here; with no first row to
        // look at, they are read as text.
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
    // Once the statement has ended or failed, further calls answer no row without stepping again.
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
    // The row read by the constructor is used first; only after it is taken does next() step the
    // statement.
    if (!m_rowPending && !step())
        return false;
    m_rowPending = false;
    row.resize(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i)
        row[i] = columnValue(m_statement, i, m_columns[i].type);
    return true;
}
