/*
 * TSession's database side: drivers, table lists, and opening statements and tables for reading.
 * database() builds one driver per alias or folder on the session's single LocalEngine. It caches
 * that driver under the upper-cased name, so later lookups in any letter case reuse it. openQuery
 * rewrites SQL into SQLite's dialect before the engine runs it. dropConnections clears the cache
 * and the engine together, so the next call builds both again.
 */
#include "TSession.h"
#include "core/Error.h"
#include "drivers/AccessDatabase.h"
#include "drivers/FolderDatabase.h"
#include "drivers/SqliteDatabase.h"
#include "engine/LocalEngine.h"
#include "engine/SessionTableResolver.h"
#include "engine/StatementTables.h"
#include "files/TableFile.h"
#include "sql/DialectRewriter.h"

#include <QRegularExpression>

// The database operations of TSession: drivers, catalogue and statements.

namespace {

bool isFolderName(const QString &name)
{
    // A trailing slash or backslash marks a folder path, which is opened directly without
    // consulting the aliases.
    return name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
}

QString parameter(const AliasDefinition &alias, const QString &key)
{
    // Keys match with letter case ignored, so path= and PATH= both count. An absent key gives an
    // empty string, which database() reports as a missing Path.
    for (auto it = alias.parameters.cbegin(); it != alias.parameters.cend(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

bool matchesAll(const QString &pattern)
{
    // Patterns that select every name skip building a regular expression.
    return pattern.isEmpty() || pattern == QLatin1String("*") || pattern == QLatin1String("*.*");
}

} // namespace

std::shared_ptr<LocalEngine> TSession::engine()
{
    if (!m_engine)
        m_engine = std::make_shared<LocalEngine>();
    return m_engine;
}

void TSession::dropConnections()
{
    m_databases.clear();
    // Both are cleared, so the next database() or engine() call starts a new engine and new
    // drivers.
    m_engine.reset();
}

qint64 TSession::tableRowsRead() const
{
    return m_engine ? m_engine->tableRowsRead() : 0;
}

std::shared_ptr<Database> TSession::database(const QString &name)
{
    // The cache key is upper case, so "sales" and "SALES" reach the same driver.
    const QString key = name.toUpper();
    if (const auto found = m_databases.constFind(key); found != m_databases.constEnd())
        return *found;
    std::shared_ptr<Database> database;
    if (isFolderName(name)) {
        // A folder gets an empty alias name, and the name itself serves as the path.
        database = std::make_shared<FolderDatabase>(engine(), QString(), name);
    } else {
        const AliasDefinition *alias = findAlias(name);
        if (!alias)
            throw DatabaseError(formatMessage("Invalid alias name %s", name));
        const QString path = parameter(*alias, QStringLiteral("Path"));
        // This check comes before the Path check, so a POSTGRESQL alias reports the driver even
        // when it has no Path.
        if (alias->driver == QLatin1String("POSTGRESQL"))
            throw DatabaseError(QStringLiteral("Alias %1 uses the POSTGRESQL driver, which is not "
                                               "available yet in this version")
                                    .arg(alias->name));
        if (path.isEmpty())
            throw DatabaseError(QStringLiteral("Alias %1 names no Path").arg(alias->name));
        // Driver names compare with letter case significant, against the upper-case names listed
        // in the error below.
        if (alias->driver == QLatin1String("STANDARD"))
            database = std::make_shared<FolderDatabase>(engine(), alias->name, path);
        else if (alias->driver == QLatin1String("SQLITE"))
            database = std::make_shared<SqliteDatabase>(engine(), alias->name, path);
        else if (alias->driver == QLatin1String("MSACCESS"))
            database = std::make_shared<AccessDatabase>(engine(), alias->name, path);
        else
            throw DatabaseError(QStringLiteral("Alias %1 has the unknown driver \"%2\" (known: "
                                               "STANDARD, SQLITE, MSACCESS)")
                                    .arg(alias->name, alias->driver));
    }
    // Only a driver that was built gets cached. Every error above throws before this line, so a
    // later call tries again.
    m_databases.insert(key, database);
    return database;
}

void TSession::GetTableNames(const QString &database, const QString &pattern, bool,
                             bool systemTables, QStringList &list)
{
    list.clear();
    // An empty database name gives an empty list rather than an error.
    if (database.isEmpty())
        return;
    const QStringList names = this->database(database)->tableNames(systemTables);
    if (matchesAll(pattern)) {
        list = names;
        return;
    }
    // wildcardToRegularExpression anchors the pattern at both ends, so "ord*" matches "orders.db"
    // but not "old_orders".
    const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern),
                                      QRegularExpression::CaseInsensitiveOption);
    for (const QString &name : names)
        if (wildcard.match(name).hasMatch())
            list.append(name);
}

std::unique_ptr<RowSource> TSession::openQuery(const QString &sql, const QString &databaseName)
{
    const std::shared_ptr<LocalEngine> local = engine();
    auto tables = std::make_unique<StatementTables>(local);
    SessionTableResolver resolver(*this, local, databaseName, *tables);
    // The statement's table names are resolved through the resolver, which is given databaseName
    // and the StatementTables object. The text is then rewritten into SQLite's dialect.
    const QString rewritten = DialectRewriter(SqlTarget::Sqlite, resolver).rewrite(sql);
    // Both the rewritten text and the original are passed. Ownership of the tables object passes
    // to openStatement.
    return local->openStatement(rewritten, sql, std::move(tables));
}

std::unique_ptr<RowSource> TSession::openTable(const QString &databaseName,
                                               const QString &tableName)
{
    // No database: the table name is a table file's path.
    if (databaseName.isEmpty())
        return openTableFile(tableName)->scan();
    return database(databaseName)->openTable(tableName);
}
