/*
 * Opens a TQuery's SQL text through its session. The query closes whenever its SQL or database
 * name changes, so the next Open uses the new values.
 */
#include "TQuery.h"

#include "TSession.h"
#include "core/Error.h"

TQuery::TQuery(QObject *parent) : TDataSet(parent)
{
    connect(&m_sql, &ObservableStringList::changed, this, [this] { closeIfActive(); });
}

TQuery::~TQuery() = default;

void TQuery::SetDatabaseName(const QString &name)
{
    if (name == m_databaseName)
        return;
    closeIfActive();
    m_databaseName = name;
}

std::unique_ptr<RowSource> TQuery::OpenSource()
{
    return DBSession()->openQuery(m_sql.Text(), m_databaseName);
}
