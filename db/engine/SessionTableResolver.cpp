/*
 * Turns each table a statement names into the name the local engine knows it by, together with its
 * columns. Alias and database tables are handed to the session's database driver. File tables
 * become virtual tables recorded in the statement's StatementTables, so they are dropped with the
 * statement.
 */
#include "SessionTableResolver.h"

#include "LocalEngine.h"
#include "core/Error.h"
#include "db/TSession.h"
#include "db/drivers/Database.h"
#include "db/files/TableFile.h"

SessionTableResolver::SessionTableResolver(TSession &session, std::shared_ptr<LocalEngine> engine,
                                           QString databaseName, StatementTables &tables)
    : m_session(session), m_engine(std::move(engine)), m_databaseName(std::move(databaseName)),
      m_tables(tables)
{
}

ResolvedTable SessionTableResolver::resolve(const TableReference &table)
{
    switch (table.kind) {
    case TableReference::AliasTable:
        return m_session.database(table.alias)->resolveTable(table.name, m_tables);
    case TableReference::FileTable: {
        // The columns are read here because the file is moved into the engine on the next line.
        std::shared_ptr<TableFile> file = openTableFile(table.name);
        const QVector<ColumnInfo> columns = file->columns();
        return {m_engine->addVirtualTable(std::move(file), m_tables), columns};
    }
    case TableReference::DatabaseTable:
        // A plain name such as Orders in a query with no database of its own cannot be placed, so
        // the error shows the alias form instead.
        if (m_databaseName.isEmpty())
            throw DatabaseError(QStringLiteral("Table %1 names no database: write it as "
                                               "':ALIAS:%1', or give the query a database")
                                    .arg(table.name));
        return m_session.database(m_databaseName)->resolveTable(table.name, m_tables);
    }
    Q_UNREACHABLE();
    return {};
}
