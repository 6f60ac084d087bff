#pragma once

#include "Database.h"

// A folder of table files: a STANDARD alias, or the folder of a table picked
// as a file. Table names are file names with their extension (orders.db,
// parts.dbf, regions.csv), since one folder can hold orders.db and orders.dbf.
class FolderDatabase : public Database {
public:
    // alias is empty for a folder picked on disk.
    FolderDatabase(std::shared_ptr<LocalEngine> engine, QString alias, QString folder);

    QStringList tableNames(bool systemTables) override;
    ResolvedTable resolveTable(const QString &name, StatementTables &tables) override;
    std::unique_ptr<RowSource> openTable(const QString &name) override;

private:
    // The path of a table's file. A name without extension finds the file with
    // one (customers finds customers.db); letter case is ignored.
    QString tablePath(const QString &name) const;
    QStringList tableFiles() const;

    std::shared_ptr<LocalEngine> m_engine;
    QString m_alias;
    QString m_folder;
};
