#pragma once

#include "TableReference.h"
#include "db/RowSource.h"

#include <QVector>

// A table made available to the target engine.
struct ResolvedTable {
    QString sql;                 // how the rewritten statement names it
    QVector<ColumnInfo> columns; // its columns, for the typing of date literals
};

// Makes the tables a statement names available to the engine that runs it.
class TableResolver {
public:
    virtual ~TableResolver() = default;
    // Raises DatabaseError naming the alias, table or file that failed.
    virtual ResolvedTable resolve(const TableReference &table) = 0;
};
