#include "SqliteDatabase.h"

#include "core/Error.h"
#include "db/engine/DeclaredType.h"
#include "db/engine/LocalEngine.h"
#include "db/engine/StatementTables.h"
#include "db/sql/QuotedName.h"

SqliteDatabase::SqliteDatabase(std::shared_ptr<LocalEngine> engine, QString alias, QString path)
    : m_engine(std::move(engine)), m_alias(std::move(alias)), m_path(std::move(path))
{
}

QStringList SqliteDatabase::tableNames(bool systemTables)
{
    const QString schema = quotedName(SqlTarget::Sqlite, m_engine->attach(m_alias, m_path));
    QString sql =
        QStringLiteral("SELECT name FROM %1.sqlite_schema WHERE type IN ('table', 'view')")
            .arg(schema);
    if (!systemTables)
        sql += QLatin1String(" AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    sql += QLatin1String(" ORDER BY name COLLATE NOCASE");
    QStringList names;
    for (const QVector<QVariant> &row : m_engine->catalogRows(sql))
        names.append(row[0].toString());
    return names;
}

ResolvedTable SqliteDatabase::findTable(const QString &name)
{
    const QString schemaName = m_engine->attach(m_alias, m_path);
    const QString schema = quotedName(SqlTarget::Sqlite, schemaName);
    const auto found = m_engine->catalogRows(
        QStringLiteral("SELECT name FROM %1.sqlite_schema WHERE type IN ('table', 'view') "
                       "AND name = ?1 COLLATE NOCASE")
            .arg(schema),
        {name});
    if (found.isEmpty())
        throw DatabaseError(QStringLiteral("Table %1 not found in alias %2 (SQLite database %3)")
                                .arg(name, m_alias, m_path));
    const QString table = found[0][0].toString();
    ResolvedTable resolved;
    resolved.sql = schema + QLatin1Char('.') + quotedName(SqlTarget::Sqlite, table);
    const auto columns = m_engine->catalogRows(
        QStringLiteral("SELECT name, type FROM pragma_table_info(?1, ?2)"), {table, schemaName});
    for (const QVector<QVariant> &column : columns)
        resolved.columns.append(
            {column[0].toString(),
             DeclaredType::fieldTypeOfDeclared(column[1].toString().toUtf8().constData())});
    return resolved;
}

ResolvedTable SqliteDatabase::resolveTable(const QString &name, StatementTables &)
{
    return findTable(name);
}

std::unique_ptr<RowSource> SqliteDatabase::openTable(const QString &name)
{
    const ResolvedTable table = findTable(name);
    return m_engine->openStatement(QStringLiteral("SELECT * FROM ") + table.sql, QString(),
                                   std::make_unique<StatementTables>(m_engine));
}
