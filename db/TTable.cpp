/*
 * Opens a TTable's rows through its session's openTable. Setting the database or table name closes
 * an open table, even when the name is unchanged.
 */
#include "TTable.h"

#include "TSession.h"

TTable::TTable(QObject *parent) : TDataSet(parent) {}

TTable::~TTable() = default;

void TTable::SetDatabaseName(const QString &name)
{
    closeIfActive();
    m_databaseName = name;
}

void TTable::SetTableName(const QString &name)
{
    closeIfActive();
    m_tableName = name;
}

std::unique_ptr<RowSource> TTable::OpenSource()
{
    return DBSession()->openTable(m_databaseName, m_tableName);
}
