#pragma once

#include "AliasConfig.h"
#include "RowSource.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <memory>

class Database;
class LocalEngine;

// A database session: the aliases it knows, the catalogue of their tables, and
// the connections it keeps to run statements. The default session is Session().
//
// Every statement runs on the session's local engine (see LocalEngine), in the
// local dialect (see DialectRewriter): tables of every alias and table files
// can meet in one statement. Without an alias file the session knows the
// built-in demo aliases DEMO (STANDARD) and DEMOSQL (SQLITE) over the demo
// data of the build, found through WREN_DEMO_DATA when that is set.
class TSession : public QObject {
    Q_OBJECT

public:
    explicit TSession(const QString &name, QObject *parent = nullptr);
    ~TSession() override;

    QString SessionName() const { return m_name; }

    // Alias names in alphabetical order, letter case ignored.
    void GetAliasNames(QStringList &list) const;
    // The driver name of an alias; raises "Invalid alias name %s" for an unknown one.
    QString GetAliasDriverName(const QString &alias) const;
    // Table names of an alias or of a folder (a path ending in / or \) that
    // match pattern (* and ?, letter case ignored; "*.*", "*" and "" match all).
    // Table files keep their extension whatever extensions says, since a folder
    // can hold orders.db and orders.dbf; other drivers' names have none.
    // systemTables adds SQLite's sqlite_* and Access's MSys* tables.
    void GetTableNames(const QString &database, const QString &pattern, bool extensions,
                       bool systemTables, QStringList &list);

    // The alias of that name (letter case ignored), or null.
    const AliasDefinition *findAlias(const QString &name) const;
    // Replaces the aliases (the alias file's, or the built-in demo aliases when
    // there is no file). Open connections are dropped.
    void setAliases(const QList<AliasDefinition> &aliases);
    void reloadAliases();

    // Opens a statement, or one whole table, for reading. Raise DatabaseError.
    // databaseName: an alias or a folder; a table is then a name in it.
    std::unique_ptr<RowSource> openQuery(const QString &sql, const QString &databaseName);
    std::unique_ptr<RowSource> openTable(const QString &databaseName, const QString &tableName);

    // The driver behind an alias, or behind a folder (a name ending in / or \),
    // opened on first use and kept. Raises "Invalid alias name %s".
    std::shared_ptr<Database> database(const QString &name);
    // Rows that statements read from table files and Access tables so far.
    qint64 tableRowsRead() const;

    // The session of that name; the default session for an empty or unknown name.
    static TSession *findSession(const QString &name);

private:
    void ensureAliasesLoaded() const;
    std::shared_ptr<LocalEngine> engine();
    void dropConnections();

    QString m_name;
    mutable bool m_aliasesLoaded = false;
    mutable QList<AliasDefinition> m_aliases;
    // Open rows keep their engine and databases alive after these are dropped.
    std::shared_ptr<LocalEngine> m_engine;
    QHash<QString, std::shared_ptr<Database>> m_databases; // by upper-case name
};

// The program's default session.
TSession &Session();
