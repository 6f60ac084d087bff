#pragma once

#include "db/RowSource.h"

#include <QStringList>
#include <QVector>
#include <memory>

struct sqlite3;
class StatementTables;
class TableFile;
class TableFileModule;

// The local engine of a session: one in-memory SQLite connection on which
// every statement runs. SQLite databases are attached to it read-only; table
// files and Access tables appear as read-only virtual tables for the statement
// that names them. An authorizer lets a statement only read, so nothing a
// query does can change a file.
//
// SQLite attaches ten databases at most, and detaches none while any
// statement of the connection is still being read (an open document keeps
// its statement). attach() then answers no schema, and the driver shows its
// table as a virtual table instead.
class LocalEngine : public std::enable_shared_from_this<LocalEngine> {
public:
    LocalEngine();
    ~LocalEngine();
    LocalEngine(const LocalEngine &) = delete;
    LocalEngine &operator=(const LocalEngine &) = delete;

    // The schema name under which the SQLite file of an alias is attached,
    // attaching it read-only first when needed; empty when no more database
    // can be attached now. Raises DatabaseError naming the alias and the file
    // when it cannot be read as an SQLite database.
    QString attach(const QString &alias, const QString &path);

    // Makes a table file a virtual table for the statement that owns `tables`;
    // returns the name the statement uses for it.
    QString addVirtualTable(std::shared_ptr<TableFile> file, StatementTables &tables);
    void dropVirtualTables(const QVector<int> &keys);

    // Opens one statement, already in SQLite's SQL, for reading. shownSql is the
    // statement as the user wrote it: errors quote its lines. Refuses a text of
    // more than one statement and any statement that would write.
    std::unique_ptr<RowSource> openStatement(const QString &sql, const QString &shownSql,
                                             std::unique_ptr<StatementTables> tables);

    // Rows read from table files and Access tables by statements so far.
    qint64 tableRowsRead() const;

private:
    struct Attachment {
        QString alias;
        QString schema;
        quint64 lastUse = 0;
    };
    class InternalScope;

    static int authorize(void *engine, int action, const char *, const char *, const char *,
                         const char *);
    // Runs a statement of the engine's own; parameters bind as text to ?1, ?2, ...
    void execInternal(const QString &sql, const QStringList &parameters = {});
    bool detachOneUnused();

    sqlite3 *m_db = nullptr;
    std::unique_ptr<TableFileModule> m_module;
    QVector<Attachment> m_attachments;
    quint64 m_useCounter = 0;
    bool m_internal = false; // statements of the engine's own pass the authorizer
    bool m_denied = false;   // the authorizer refused part of the last statement
};
