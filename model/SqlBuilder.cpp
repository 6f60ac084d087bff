/*
 * Turns the query's lists into the lines of one SELECT statement. build runs the sections in
 * order: columns, FROM with outer joins, inner link conditions, criteria, GROUP BY, ORDER BY. Each
 * section writes into m_pending, the line in progress, which emitLine moves into m_lines. A
 * separator such as a comma or AND is added to the end of the line in progress before it is
 * emitted, so separators end lines. Link conditions and criteria share m_whereStarted so a single
 * WHERE covers both. When a table's database uses the Access driver, field names take brackets
 * instead of apostrophes.
 */
#include "SqlBuilder.h"

#include "TWrenQuery.h"
#include "db/TSession.h"

namespace {

// Compared with the driver name the session reports for a database alias.
const QString kAccessDriver = QStringLiteral("MSACCESS");

// A DatabaseName naming a folder (a table picked as a file) rather than an alias.
bool isFolder(const QString &databaseName)
{
    // Either separator counts, so a path written with either marks a folder.
    return databaseName.endsWith(QLatin1Char('/')) || databaseName.endsWith(QLatin1Char('\\'));
}

bool isOuterLink(std::uint8_t linkType)
{
    // Outer links become JOINs in FROM; every other link type becomes a WHERE condition.
    return linkType == lkLeftOuter || linkType == lkRightOuter;
}

// Text inside a '...' table reference: a lone apostrophe would end it early.
QString quotedText(QString text)
{
    // Example: O'Brien becomes O''Brien.
    return text.replace(QLatin1Char('\''), QLatin1String("''"));
}

// T.'Name' becomes T.[Name]: the first two apostrophes become brackets.
QString bracketed(QString expression)
{
    // Only the first two apostrophes change. Example: C.'First Name' becomes C.[First Name].
    qsizetype quote = expression.indexOf(QLatin1Char('\''));
    if (quote >= 0)
        expression[quote] = QLatin1Char('[');
    quote = expression.indexOf(QLatin1Char('\''));
    if (quote >= 0)
        expression[quote] = QLatin1Char(']');
    return expression;
}

QString linkOperator(std::uint8_t linkType)
{
    switch (linkType) {
    case lkGreater:
        return QStringLiteral(" > ");
    case lkLess:
        return QStringLiteral(" < ");
    case lkGreaterEqual:
        return QStringLiteral(" >= ");
    case lkLessEqual:
        return QStringLiteral(" <= ");
    case lkNotEqual:
        return QStringLiteral(" <> ");
    // Any other code, an unknown one included, gives equality.
    default:
        return QStringLiteral(" = ");
    }
}

// The text between the column and Value1, for operators that take a value.
QString criteriaOperator(std::uint8_t op)
{
    switch (op) {
    case coEqual:
        return QStringLiteral(" = ");
    case coNotEqual:
        return QStringLiteral(" <> ");
    case coLess:
        return QStringLiteral(" < ");
    case coLessEqual:
        return QStringLiteral(" <= ");
    case coGreater:
    // A Between writes its lower bound here; writeCriteria adds the upper one.
    case coBetween:
        return QStringLiteral(" > ");
    case coGreaterEqual:
    case coBetweenEqual:
        return QStringLiteral(" >= ");
    case coIn:
        return QStringLiteral(" IN ( ");
    case coLike:
        return QStringLiteral(" LIKE ");
    case coNotLike:
        return QStringLiteral(" NOT LIKE ");
    default:
        // No operator chosen: a condition typed whole into Value1 ("BETWEEN 1 AND 5").
        return QStringLiteral(" ");
    }
}

} // namespace

SqlBuilder::SqlBuilder(const TWrenQuery &query, const TSession &session)
    : m_query(query), m_session(session)
{
}

QStringList SqlBuilder::build()
{
    // Resetting all state lets one builder build more than once.
    m_lines.clear();
    m_accessDatabase.clear();
    m_whereStarted = false;
    // SELECT stays pending, so the first column's emitLine pushes it as the first line.
    m_pending = QStringLiteral("SELECT");
    if (m_query.Duplicate())
        m_pending += QLatin1String(" DISTINCT");

    // Must run before anything quotes a field, since access mode changes all quoting.
    findAccessDatabase();
    writeColumns();
    if (m_query.WQTables()->Count() > 0) {
        writeFrom();
        writeLinkConditions();
        writeCriteria();
        writeGroups();
        writeSorts();
    }
    // Without tables there is no valid statement; still show every column.
    if (!m_pending.isEmpty())
        emitLine();
    return m_lines;
}

void SqlBuilder::findAccessDatabase()
{
    for (const TWQTableRec *table : m_query.WQTables()->Items<TWQTableRec>()) {
        const QString database = table->DatabaseName.text();
        // Folders and empty names are not database aliases, so the session is not asked about
        // them.
        if (database.isEmpty() || isFolder(database))
            continue;
        if (m_session.GetAliasDriverName(database) == kAccessDriver) {
            // The first match decides; later tables are not checked.
            m_accessDatabase = database;
            return;
        }
    }
}

void SqlBuilder::writeColumns()
{
    const auto fields = m_query.WQFields()->Items<TWQFieldRec>();
    for (size_t i = 0; i < fields.size(); ++i) {
        // The comma goes on the previous column's line before that line is emitted; for i == 0 the
        // emitted line is SELECT itself.
        if (i > 0)
            m_pending += QLatin1Char(',');
        emitLine();
        const QString expression = fields[i]->Expression.text();
        m_pending = QLatin1Char('\t') + (accessMode() ? bracketed(expression) : expression);
        const QString columnName = fields[i]->ColumnName.text();
        // Example: Expression C.Name with ColumnName Customer gives a tab, then C.Name AS
        // Customer.
        if (!columnName.isEmpty())
            m_pending += QLatin1String(" AS ") + columnName;
    }
}

void SqlBuilder::writeFrom()
{
    bool first = true;
    for (const TWQTableRec *table : m_query.WQTables()->Items<TWQTableRec>()) {
        const QString alias = table->Alias.text();
        // A table reached by an outer join is written after its JOIN, not on a line of its own.
        if (isJoinTarget(alias))
            continue;
        if (first) {
            emitLine();
            m_pending = QStringLiteral("FROM");
            first = false;
        } else {
            m_pending += QLatin1Char(',');
        }
        emitLine();
        m_pending = QLatin1Char('\t') + tableRef(*table);

        // Only the first outer link from this alias becomes a join.
        const TWQLinkRec *link = outerLinkFrom(alias);
        if (!link)
            continue;
        const auto *target = m_query.WQTables()->FindItem<TWQTableRec>(link->ToAlias.text());
        // A link to an alias with no table leaves the source table unjoined.
        if (!target)
            continue;
        m_pending += link->LinkType == lkLeftOuter ? QLatin1String(" LEFT OUTER JOIN ")
                                                   : QLatin1String(" RIGHT OUTER JOIN ");
        m_pending += tableRef(*target);
        emitLine();
        // Example: a tab, then ON (C.'Id' = O.'CustId'), or [Id] and [CustId] in Access mode.
        m_pending = QStringLiteral("\tON (%1.%2 = %3.%4)")
                        .arg(link->FromAlias.text(), fieldQuote(link->FromField.text()),
                             link->ToAlias.text(), fieldQuote(link->ToField.text()));
    }
}

void SqlBuilder::writeLinkConditions()
{
    for (const TWQLinkRec *link : m_query.WQTableLinks()->Items<TWQLinkRec>()) {
        // Outer links were already written in writeFrom.
        if (isOuterLink(link->LinkType))
            continue;
        if (!m_whereStarted) {
            emitLine();
            m_pending = QStringLiteral("WHERE");
            m_whereStarted = true;
        } else {
            // " AND " ends the previous condition's line.
            m_pending += QLatin1String(" AND ");
        }
        emitLine();
        m_pending = QLatin1String("\t(") + link->FromAlias.text() + QLatin1Char('.') +
                    fieldQuote(link->FromField.text()) + linkOperator(link->LinkType) +
                    link->ToAlias.text() + QLatin1Char('.') + fieldQuote(link->ToField.text()) +
                    QLatin1Char(')');
    }
}

void SqlBuilder::writeCriteria()
{
    const auto criterias = m_query.WQCriterias()->Items<TWQCriteriaRec>();
    for (size_t i = 0; i < criterias.size(); ++i) {
        const TWQCriteriaRec &criteria = *criterias[i];
        // Opens WHERE only when no link condition has done so.
        if (i == 0 && !m_whereStarted) {
            emitLine();
            m_pending = QStringLiteral("WHERE");
            m_whereStarted = true;
        } else if (i == 0 || criteria.Conjunction == cjAnd) {
            m_pending += QLatin1String(" AND");
        } else {
            m_pending += QLatin1String(" OR");
        }
        emitLine();
        const QString column = criteria.Column.text();
        m_pending = QLatin1String("\t(") + column;
        // Null tests take no value; continue leaves the switch and goes on to the next criterion.
        switch (criteria.Operator) {
        case coIsNotNull:
            m_pending += QLatin1String(" IS NOT NULL)");
            continue;
        case coIsNull:
            m_pending += QLatin1String(" IS NULL)");
            continue;
        default:
            break;
        }
        // Example: Column Qty, >= AND <= with 1 and 5 gives a tab, then (Qty >= 1) And (Qty <= 5).
        m_pending +=
            criteriaOperator(criteria.Operator) + criteria.Value1.text() + QLatin1Char(')');
        // For IN, criteriaOperator opened a second parenthesis, closed here: (Id IN ( 1, 2)).
        if (criteria.Operator == coIn)
            m_pending += QLatin1Char(')');
        else if (criteria.Operator == coBetween || criteria.Operator == coBetweenEqual)
            m_pending +=
                QLatin1String(" And (") + column +
                (criteria.Operator == coBetween ? QLatin1String(" < ") : QLatin1String(" <= ")) +
                criteria.Value2.text() + QLatin1Char(')');
    }
}

void SqlBuilder::writeGroups()
{
    const auto groups = m_query.WQGroups()->Items<TWQGroupRec>();
    for (size_t i = 0; i < groups.size(); ++i) {
        if (i == 0) {
            emitLine();
            m_pending = QStringLiteral("GROUP BY");
        } else {
            m_pending += QLatin1Char(',');
        }
        emitLine();
        m_pending = QLatin1Char('\t') + columnText(groups[i]->Column.text());
    }
}

void SqlBuilder::writeSorts()
{
    const auto sorts = m_query.WQSorts()->Items<TWQSortRec>();
    for (size_t i = 0; i < sorts.size(); ++i) {
        if (i == 0) {
            emitLine();
            m_pending = QStringLiteral("ORDER BY");
        } else {
            m_pending += QLatin1Char(',');
        }
        emitLine();
        m_pending = QLatin1Char('\t') + columnText(sorts[i]->Column.text());
        // Any other direction writes neither keyword.
        if (sorts[i]->Direction == sdAscending)
            m_pending += QLatin1String(" ASC");
        else if (sorts[i]->Direction == sdDescending)
            m_pending += QLatin1String(" DESC");
    }
}

void SqlBuilder::emitLine()
{
    m_lines.append(m_pending);
    m_pending.clear();
}

QString SqlBuilder::fieldQuote(const QString &name) const
{
    // Example: Id gives [Id] in Access mode and 'Id' otherwise.
    return accessMode() ? QLatin1Char('[') + name + QLatin1Char(']')
                        : QLatin1Char('\'') + name + QLatin1Char('\'');
}

QString SqlBuilder::tableRef(const TWQTableRec &table) const
{
    QString ref;
    const QString database = table.DatabaseName.text();
    const QString tableName = table.TableName.text();
    // An empty DatabaseName gives only a space and the alias.
    if (!database.isEmpty()) {
        // Example: /data/ and cust.db give '/data/cust.db' C.
        if (isFolder(database))
            ref = QLatin1Char('\'') + quotedText(database + tableName) + QLatin1Char('\'');
        else if (accessMode())
            ref = QLatin1Char('[') + tableName + QLatin1Char(']');
        else
            ref = QLatin1String("':") + quotedText(database) + QLatin1Char(':') +
                  quotedText(tableName) + QLatin1Char('\'');
    }
    return ref + QLatin1Char(' ') + table.Alias.text();
}

QString SqlBuilder::columnText(const QString &column) const
{
    if (!accessMode())
        return column;
    const TWQList *fields = m_query.WQFields();
    // In Access mode an output column's name is replaced by its bracketed expression; a name that
    // is not an output column is written as given.
    if (const auto *field = fields->Item<TWQFieldRec>(fields->Find(column)))
        return bracketed(field->Expression.text());
    return column;
}

const TWQLinkRec *SqlBuilder::outerLinkFrom(const QString &alias) const
{
    for (const TWQLinkRec *link : m_query.WQTableLinks()->Items<TWQLinkRec>())
        if (isOuterLink(link->LinkType) && link->FromAlias.text() == alias)
            return link;
    return nullptr;
}

bool SqlBuilder::isJoinTarget(const QString &alias) const
{
    for (const TWQLinkRec *link : m_query.WQTableLinks()->Items<TWQLinkRec>())
        if (isOuterLink(link->LinkType) && link->ToAlias.text() == alias)
            return true;
    return false;
}
