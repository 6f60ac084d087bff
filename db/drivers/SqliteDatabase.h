#pragma once

#include "Database.h"

struct sqlite3;
class SqliteTableFile;

// An SQLite database file. Statements read it attached read-only to the local
// engine; its catalogue and its tables read whole (a table's rows for TTable)
// go through a read-only connection of its own, which takes no attachment.
class SqliteDatabase : public Database, public std::enable_shared_from_this<SqliteDatabase> {
public:
    SqliteDatabase(std::shared_ptr<LocalEngine> engine, QString alias, QString path);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    QStringList tableNames(bool systemTables) override;
    ResolvedTable resolveTable(const QString &name, StatementTables &tables) override;
    std::unique_ptr<RowSource> openTable(const QString &name) override;

    QString path() const { return m_path; }
    // The own connection, opened on first use. Raises DatabaseError naming the
    // alias and the file.
    sqlite3 *connection();
    // Raises DatabaseError naming the file, for a failure of the own connection.
    [[noreturn]] void fail() const;

private:
    std::shared_ptr<SqliteTableFile> tableFile(const QString &name);

    std::shared_ptr<LocalEngine> m_engine;
    QString m_alias;
    QString m_path;
    sqlite3 *m_connection = nullptr;
};
