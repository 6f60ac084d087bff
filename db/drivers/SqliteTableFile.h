#pragma once

#include "db/files/TableFile.h"

class SqliteDatabase;

// One table (or view) of an SQLite database read through the database's own
// connection, like a table file: for TTable, and as a virtual table of the
// local engine when no more databases can be attached to it.
class SqliteTableFile : public TableFile {
public:
    SqliteTableFile(std::shared_ptr<SqliteDatabase> database, QString table,
                    QVector<ColumnInfo> columns);

    QString table() const { return m_table; }
    QVector<ColumnInfo> columns() const override { return m_columns; }
    qint64 rowCountHint() const override { return -1; }
    std::unique_ptr<TableCursor> cursor() const override;

private:
    std::shared_ptr<SqliteDatabase> m_database;
    QString m_table;
    QVector<ColumnInfo> m_columns;
};
