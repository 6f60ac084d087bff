#pragma once

#include <QString>
#include <QStringList>

class TSession;
class TWrenQuery;
struct TWQLinkRec;
struct TWQTableRec;

// Writes the SELECT text of a query definition in the local SQL dialect: tables
// as ':ALIAS:table' or as a quoted file path, fields as T.'Field'; or, when a
// table comes from an Access alias, as [table] and T.[Field].
//
// Layout: each clause keyword on a line of its own, each entry on its own line
// after a tab, and a separator at the end of the entry line before it.
class SqlBuilder {
public:
    SqlBuilder(const TWrenQuery &query, const TSession &session);

    // The lines of the statement. Raises what the session raises when asked for
    // the driver of an alias it does not know.
    QStringList build();
    // After build: the Access alias the statement must run against, or empty.
    QString accessDatabase() const { return m_accessDatabase; }

private:
    void findAccessDatabase();
    void writeColumns();
    void writeFrom();
    void writeLinkConditions();
    void writeCriteria();
    void writeGroups();
    void writeSorts();

    bool accessMode() const { return !m_accessDatabase.isEmpty(); }
    void emitLine();
    QString fieldQuote(const QString &name) const;
    QString tableRef(const TWQTableRec &table) const;
    QString columnText(const QString &column) const;
    const TWQLinkRec *outerLinkFrom(const QString &alias) const;
    bool isJoinTarget(const QString &alias) const;

    const TWrenQuery &m_query;
    const TSession &m_session;
    QStringList m_lines;
    QString m_pending;
    QString m_accessDatabase;
    bool m_whereStarted = false;
};
