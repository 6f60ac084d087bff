#include "TSession.h"

#include "core/Error.h"

// Placeholder until the drivers and the local engine land: every database
// operation reports that it cannot run yet.
void TSession::GetTableNames(const QString &database, const QString &, bool, bool, QStringList &list)
{
    list.clear();
    throw DatabaseError(QStringLiteral("Can't list the tables of %1: no database driver is built in")
                            .arg(database));
}

std::unique_ptr<RowSource> TSession::openQuery(const QString &, const QString &)
{
    throw DatabaseError(QStringLiteral("Can't run the statement: no database driver is built in"));
}

std::unique_ptr<RowSource> TSession::openTable(const QString &databaseName, const QString &tableName)
{
    throw DatabaseError(QStringLiteral("Can't open %1 in %2: no database driver is built in")
                            .arg(tableName, databaseName));
}
