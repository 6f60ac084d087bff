/*
 * Reads an SQLite file for an alias in two ways. Its own read-only connection, opened on first
 * use, serves the catalogue queries, the table lookups and whole-table scans through
 * SqliteTableFile. resolveTable instead asks the local engine to attach the file and names the
 * table as schema.table, falling back to a virtual table over the own connection when attach
 * returns an empty schema. Every failure of the own connection goes through fail, which throws
 * with SQLite's latest error message.
 */
#include "SqliteDatabase.h"

#include "SqliteTableFile.h"
#include "core/Error.h"
#include "db/engine/DeclaredType.h"
#include "db/engine/LocalEngine.h"
#include "db/sql/QuotedName.h"

#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

namespace {

// Every row of a catalogue query, as text; parameters bind as text to ?1, ?2, ...
QVector<QStringList> catalogRows(SqliteDatabase &database, const QString &sql,
                                 const QStringList &parameters)
{
    sqlite3_stmt *statement = nullptr;
    // connection() opens the file on its first call, so any catalogue query can raise the open
    // error. fail() never returns, so a statement that failed to prepare is never used.
    if (sqlite3_prepare_v2(database.connection(), sql.toUtf8().constData(), -1, &statement,
                           nullptr) != SQLITE_OK)
        database.fail();
    for (int i = 0; i < parameters.size(); ++i)
        sqlite3_bind_text(statement, i + 1, parameters[i].toUtf8().constData(), -1,
                          SQLITE_TRANSIENT);
    QVector<QStringList> rows;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            row.append(QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(statement, i))));
        rows.append(row);
    }
    // Finalizing before the result check means the throw from fail leaves no statement open.
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        database.fail();
    return rows;
}

} // namespace

SqliteDatabase::SqliteDatabase(std::shared_ptr<LocalEngine> engine, QString alias, QString path)
    : m_engine(std::move(engine)), m_alias(std::move(alias)), m_path(std::move(path))
{
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close_v2(m_connection);
}

sqlite3 *SqliteDatabase::connection()
{
    if (m_connection)
        return m_connection;
    if (!QFileInfo(m_path).isFile())
        throw DatabaseError(QStringLiteral("The SQLite database %1 of alias %2 does not exist")
                                .arg(m_path, m_alias));
    // The path goes in as a file URI carrying mode=ro. FullyEncoded escapes characters such as
    // spaces or # that would otherwise be read as URI syntax.
    QUrl uri = QUrl::fromLocalFile(m_path);
    uri.setQuery(QStringLiteral("mode=ro"));
    sqlite3 *db = nullptr;
    const int rc =
        sqlite3_open_v2(uri.toString(QUrl::FullyEncoded).toUtf8().constData(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    // A file that is no SQLite database opens, and fails on its first read.
    if (rc != SQLITE_OK || sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr,
                                        nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, so the message is read and
        // the handle closed on both failure paths.
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        throw DatabaseError(QStringLiteral("Can't open the SQLite database %1 of alias %2: %3")
                                .arg(m_path, m_alias, message));
    }
    // Double-quoted string literals are turned off for DML and DDL. A double-quoted word is then
    // only an identifier, and a misspelt column name fails instead of reading as text.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // The connection is kept only after every check passes, so a failed open is tried again on the
    // next call.
    m_connection = db;
    return m_connection;
}

void SqliteDatabase::fail() const
{
    throw DatabaseError(QStringLiteral("Can't read the SQLite database %1 of alias %2: %3")
                            .arg(m_path, m_alias, QString::fromUtf8(sqlite3_errmsg(m_connection))));
}

QStringList SqliteDatabase::tableNames(bool systemTables)
{
    QString sql = QStringLiteral("SELECT name FROM sqlite_schema WHERE type IN ('table', 'view')");
    if (!systemTables)
        sql += QLatin1String(" AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    QStringList names;
    for (const QStringList &row :
         catalogRows(*this, sql + QLatin1String(" ORDER BY name COLLATE NOCASE"), {}))
        names.append(row[0]);
    return names;
}

std::shared_ptr<SqliteTableFile> SqliteDatabase::tableFile(const QString &name)
{
    // The lookup ignores case. The stored spelling in found[0][0] is used from then on, both for
    // the column query and for the quoted name.
    const QVector<QStringList> found = catalogRows(
        *this,
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type IN ('table', 'view') AND name = "
                       "?1 COLLATE NOCASE"),
        {name});
    if (found.isEmpty())
        throw DatabaseError(QStringLiteral("Table %1 not found in alias %2 (SQLite database %3)")
                                .arg(name, m_alias, m_path));
    const QString table = found[0][0];
    QVector<ColumnInfo> columns;
    for (const QStringList &column : catalogRows(
             *this, QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"), {table}))
        columns.append(
            {column[0], DeclaredType::fieldTypeOfDeclared(column[1].toUtf8().constData())});
    return std::make_shared<SqliteTableFile>(shared_from_this(), table, columns);
}

ResolvedTable SqliteDatabase::resolveTable(const QString &name, StatementTables &tables)
{
    std::shared_ptr<SqliteTableFile> file = tableFile(name);
    const QVector<ColumnInfo> columns = file->columns();
    const QString schema = m_engine->attach(m_alias, m_path);
    // The local engine decides whether the file can be attached; an empty schema means it cannot
    // be attached at this point.
    if (schema.isEmpty()) // no attachment to be had now: read it as a virtual table
        return {m_engine->addVirtualTable(std::move(file), tables), columns};
    // Both parts are quoted for SQLite so that names with spaces or quotes stay whole.
    return {quotedName(SqlTarget::Sqlite, schema) + QLatin1Char('.') +
                quotedName(SqlTarget::Sqlite, file->table()),
            columns};
}

std::unique_ptr<RowSource> SqliteDatabase::openTable(const QString &name)
{
    return tableFile(name)->scan();
}
