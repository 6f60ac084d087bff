#pragma once

#include "db/RowSource.h"
#include "db/sql/TableResolver.h"

#include <QStringList>
#include <memory>

class LocalEngine;
class StatementTables;

// The tables behind one alias (or one folder picked on disk), as a driver
// reads them. Errors name the alias, the table and the file.
class Database {
public:
    virtual ~Database() = default;

    // Table names in the order the session lists them.
    virtual QStringList tableNames(bool systemTables) = 0;
    // Makes a table available to a statement of the local engine.
    virtual ResolvedTable resolveTable(const QString &name, StatementTables &tables) = 0;
    // All rows of one table, in the table's order.
    virtual std::unique_ptr<RowSource> openTable(const QString &name) = 0;
};
