#pragma once

#include "Database.h"

// An SQLite database file, attached read-only to the local engine.
class SqliteDatabase : public Database {
public:
    SqliteDatabase(std::shared_ptr<LocalEngine> engine, QString alias, QString path);

    QStringList tableNames(bool systemTables) override;
    ResolvedTable resolveTable(const QString &name, StatementTables &tables) override;
    std::unique_ptr<RowSource> openTable(const QString &name) override;

private:
    // The table's SQL name on the engine, and its columns.
    ResolvedTable findTable(const QString &name);

    std::shared_ptr<LocalEngine> m_engine;
    QString m_alias;
    QString m_path;
};
