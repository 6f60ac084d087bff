#pragma once

#include "AliasConfig.h"
#include "RowSource.h"

#include <QObject>
#include <QStringList>
#include <memory>

// A database session: the aliases it knows, the catalogue of their tables, and
// the connections it keeps to run statements. The default session is Session().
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
    // Table names of an alias or of a folder (a path ending in / or \).
    void GetTableNames(const QString &database, const QString &pattern, bool extensions,
                       bool systemTables, QStringList &list);

    // The alias of that name (letter case ignored), or null.
    const AliasDefinition *findAlias(const QString &name) const;
    // Replaces the aliases (the alias file's, or the built-in demo aliases when
    // there is no file). Open connections are dropped.
    void setAliases(const QList<AliasDefinition> &aliases);
    void reloadAliases();

    // Opens a statement, or one whole table, for reading. Raise DatabaseError.
    std::unique_ptr<RowSource> openQuery(const QString &sql, const QString &databaseName);
    std::unique_ptr<RowSource> openTable(const QString &databaseName, const QString &tableName);

    // The session of that name; the default session for an empty or unknown name.
    static TSession *findSession(const QString &name);

private:
    void ensureAliasesLoaded() const;

    QString m_name;
    mutable bool m_aliasesLoaded = false;
    mutable QList<AliasDefinition> m_aliases;
};

// The program's default session.
TSession &Session();
