/*
 * Exposes one SQLite table or view as a table file. Every cursor is a fresh SELECT * prepared on
 * the database's own connection, and the column list fixed when the file was made decides how each
 * value converts.
 */
#include "SqliteTableFile.h"

#include "SqliteDatabase.h"
#include "db/engine/ColumnValue.h"
#include "db/sql/QuotedName.h"

#include <sqlite3.h>

namespace {

// A scan of one table: SELECT * stepped one row at a time.
class SqliteCursor : public TableCursor {
public:
    SqliteCursor(std::shared_ptr<SqliteDatabase> database, const QString &table,
                 QVector<ColumnInfo> columns)
        : m_database(std::move(database)), m_columns(std::move(columns))
    {
        const QByteArray sql = "SELECT * FROM " + quotedName(SqlTarget::Sqlite, table).toUtf8();
        if (sqlite3_prepare_v2(m_database->connection(), sql.constData(), -1, &m_statement,
                               nullptr) != SQLITE_OK)
            m_database->fail();
    }
    ~SqliteCursor() override { sqlite3_finalize(m_statement); }
    SqliteCursor(const SqliteCursor &) = delete;
    SqliteCursor &operator=(const SqliteCursor &) = delete;

    bool next() override
    {
        const int rc = sqlite3_step(m_statement);
        // Any code other than a row or the end of the rows throws through fail.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            m_database->fail();
        return rc == SQLITE_ROW;
    }
    QVariant value(int column) override
    {
        // The column's declared type, together with SQLite's stored type, decides whether a value
        // comes back as a date, a time or a boolean.
        return columnValue(m_statement, column, m_columns[column].type);
    }

private:
    // The shared database keeps the connection open while the statement lives. The destructor
    // finalizes the statement before this member is released.
    std::shared_ptr<SqliteDatabase> m_database;
    QVector<ColumnInfo> m_columns;
    sqlite3_stmt *m_statement = nullptr;
};

} // namespace

SqliteTableFile::SqliteTableFile(std::shared_ptr<SqliteDatabase> database, QString table,
                                 QVector<ColumnInfo> columns)
    : TableFile(database->path()), m_database(std::move(database)), m_table(std::move(table)),
      m_columns(std::move(columns))
{
}

std::unique_ptr<TableCursor> SqliteTableFile::cursor() const
{
    return std::make_unique<SqliteCursor>(m_database, m_table, m_columns);
}
