#pragma once

#include "Database.h"
#include "MdbTools.h"

class AccessTableFile;

// An Access database (.mdb, .accdb) read through mdbtools, never written.
// Statements run in the local engine over its tables as virtual tables.
class AccessDatabase : public Database, public std::enable_shared_from_this<AccessDatabase> {
public:
    // Opens the file; raises DatabaseError naming the alias and the file.
    AccessDatabase(std::shared_ptr<LocalEngine> engine, QString alias, QString path);
    ~AccessDatabase() override;
    AccessDatabase(const AccessDatabase &) = delete;
    AccessDatabase &operator=(const AccessDatabase &) = delete;

    QStringList tableNames(bool systemTables) override;
    ResolvedTable resolveTable(const QString &name, StatementTables &tables) override;
    std::unique_ptr<RowSource> openTable(const QString &name) override;

    // The handle every cursor clones: each cursor reads with its own page buffer.
    MdbHandle *handle() const { return m_handle; }
    QString path() const { return m_path; }

private:
    std::shared_ptr<AccessTableFile> tableFile(const QString &name);

    std::shared_ptr<LocalEngine> m_engine;
    QString m_alias;
    QString m_path;
    MdbHandle *m_handle = nullptr;
};
