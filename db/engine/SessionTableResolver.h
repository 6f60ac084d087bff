#pragma once

#include "db/sql/TableResolver.h"

#include <memory>

class LocalEngine;
class StatementTables;
class TSession;

// Finds the tables one statement names through the session's aliases and
// makes them available on its local engine for that statement.
class SessionTableResolver : public TableResolver {
public:
    // databaseName: the query's own database, for [Table] and plain names.
    SessionTableResolver(TSession &session, std::shared_ptr<LocalEngine> engine,
                         QString databaseName, StatementTables &tables);

    ResolvedTable resolve(const TableReference &table) override;

private:
    TSession &m_session;
    std::shared_ptr<LocalEngine> m_engine;
    QString m_databaseName;
    StatementTables &m_tables;
};
