#pragma once

#include "db/files/TableFile.h"

class AccessDatabase;

// One table of an Access database, read like a table file, so that the local
// engine shows it as a virtual table.
class AccessTableFile : public TableFile {
public:
    AccessTableFile(std::shared_ptr<const AccessDatabase> database, QString table,
                    QVector<ColumnInfo> columns, qint64 rowCount);

    QVector<ColumnInfo> columns() const override { return m_columns; }
    qint64 rowCountHint() const override { return m_rowCount; }
    std::unique_ptr<TableCursor> cursor() const override;

private:
    std::shared_ptr<const AccessDatabase> m_database;
    QString m_table;
    QVector<ColumnInfo> m_columns;
    qint64 m_rowCount;
};
