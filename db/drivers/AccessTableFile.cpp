/*
 * Holds a table's name, columns and row count, fixed when the file is made, and opens a fresh
 * AccessCursor on the shared database for every cursor requested.
 */
#include "AccessTableFile.h"

#include "AccessCursor.h"
#include "AccessDatabase.h"

AccessTableFile::AccessTableFile(std::shared_ptr<const AccessDatabase> database, QString table,
                                 QVector<ColumnInfo> columns, qint64 rowCount)
    : TableFile(database->path()), m_database(std::move(database)), m_table(std::move(table)),
      m_columns(std::move(columns)), m_rowCount(rowCount)
{
}

std::unique_ptr<TableCursor> AccessTableFile::cursor() const
{
    return std::make_unique<AccessCursor>(m_database, m_table);
}
