/*
 * Rewrites a SQL statement for the target dialect, token by token. rewrite tokenizes the statement
 * and indexes its significant tokens. analyse walks them once, keeping a stack of query levels and
 * their current clause, to find table positions, common table expression names, the outermost
 * select list's output names, references to those names, and date strings compared with columns.
 * resolveTables asks the resolver about each table found. emitRange writes the statement back,
 * replacing tables with resolved SQL, quoting bracketed names, substituting output expressions for
 * their names and turning date strings into stored form. Each pass reads what the one before
 * filled in, so the order is fixed.
 */
#include "DialectRewriter.h"

#include "DateLiteral.h"
#include "QuotedName.h"
#include "SqlTokenizer.h"
#include "StoredDateTime.h"
#include "core/Error.h"

#include <QSet>

namespace {

// Words that end a table reference or a select item instead of naming an alias.
bool isKeyword(const SqlToken &token)
{
    // The set is upper case and the token is upper-cased before the lookup. Only Word tokens
    // qualify, so a quoted identifier spelt like a keyword is still a name.
    static const QSet<QString> keywords = {
        QStringLiteral("ALL"),       QStringLiteral("AND"),      QStringLiteral("AS"),
        QStringLiteral("ASC"),       QStringLiteral("BETWEEN"),  QStringLiteral("BY"),
        QStringLiteral("CASE"),      QStringLiteral("COLLATE"),  QStringLiteral("CROSS"),
        QStringLiteral("DESC"),      QStringLiteral("DISTINCT"), QStringLiteral("ELSE"),
        QStringLiteral("END"),       QStringLiteral("ESCAPE"),   QStringLiteral("EXCEPT"),
        QStringLiteral("EXISTS"),    QStringLiteral("FROM"),     QStringLiteral("FULL"),
        QStringLiteral("GLOB"),      QStringLiteral("GROUP"),    QStringLiteral("HAVING"),
        QStringLiteral("IN"),        QStringLiteral("INDEXED"),  QStringLiteral("INNER"),
        QStringLiteral("INTERSECT"), QStringLiteral("IS"),       QStringLiteral("ISNULL"),
        QStringLiteral("JOIN"),      QStringLiteral("LEFT"),     QStringLiteral("LIKE"),
        QStringLiteral("LIMIT"),     QStringLiteral("MATCH"),    QStringLiteral("NATURAL"),
        QStringLiteral("NOT"),       QStringLiteral("NOTNULL"),  QStringLiteral("NULL"),
        QStringLiteral("OFFSET"),    QStringLiteral("ON"),       QStringLiteral("OR"),
        QStringLiteral("ORDER"),     QStringLiteral("OUTER"),    QStringLiteral("REGEXP"),
        QStringLiteral("RIGHT"),     QStringLiteral("SELECT"),   QStringLiteral("THEN"),
        QStringLiteral("UNION"),     QStringLiteral("USING"),    QStringLiteral("VALUES"),
        QStringLiteral("WHEN"),      QStringLiteral("WHERE"),    QStringLiteral("WINDOW"),
        QStringLiteral("WITH"),
    };
    return token.kind == SqlToken::Word && keywords.contains(token.text.toUpper());
}

bool isComparison(const SqlToken &token)
{
    static const char *const operators[] = {"=", "==", "<>", "!=", "<", "<=", ">", ">="};
    for (const char *op : operators)
        if (token.isOperator(QLatin1StringView(op)))
            return true;
    return false;
}

bool isDateKind(TFieldType type)
{
    return type == ftDate || type == ftTime || type == ftDateTime;
}

// The name a table goes by without an alias: its file or table name without
// folder and extension ('/data/cust.db' and 'cust.db' go by cust).
QString implicitTableName(const QString &name)
{
    // The later of the last '/' and '\\' ends the folder, with -1 meaning none. A dot at position
    // 0 is kept, so ".cfg" stays ".cfg", while "a.b.db" becomes "a.b".
    const qsizetype slash =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    QString base = name.mid(slash + 1);
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        base.truncate(dot);
    return base;
}

} // namespace

DialectRewriter::DialectRewriter(SqlTarget target, TableResolver &resolver)
    : m_target(target), m_resolver(resolver)
{
}

bool DialectRewriter::sigIs(int s, QLatin1StringView op) const
{
    // The bounds check lets callers probe s - 1 or s + 2 near either end without checks of their
    // own.
    return s >= 0 && s < sigCount() && sig(s).isOperator(op);
}

bool DialectRewriter::sigIsWord(int s, QLatin1StringView keyword) const
{
    return s >= 0 && s < sigCount() && sig(s).isWord(keyword);
}

QString DialectRewriter::rewrite(const QString &sql)
{
    m_tokens = SqlTokenizer::tokenize(sql);
    m_significant.clear();
    // m_sigOfToken maps a token index to its significant index, or -1 for blanks and comments;
    // m_significant maps back.
    m_sigOfToken.fill(-1, m_tokens.size());
    for (int t = 0; t < m_tokens.size(); ++t) {
        if (m_tokens[t].isSignificant()) {
            m_sigOfToken[t] = int(m_significant.size());
            m_significant.append(t);
        }
    }
    // All analysis state is cleared, so one rewriter can handle several statements in turn.
    m_sites.clear();
    m_resolved.clear();
    m_siteAtToken.clear();
    m_siteByName.clear();
    m_cteNames.clear();
    m_outputs.clear();
    m_outputAtToken.clear();
    m_dateCandidates.clear();

    analyse();
    resolveTables();
    return emitRange(0, int(m_tokens.size()), false);
}

void DialectRewriter::analyse()
{
    // Each "(" is recorded so that its ")" knows whether to close a query level, end a join group,
    // or undo a count in otherParens.
    enum ParenKind { OtherParen, JoinGroup, Subquery };
    QVector<Level> levels(1);
    levels[0].outermost = true;
    QVector<ParenKind> parens;
    bool firstSelectSeen = false;

    for (int s = 0; s < sigCount(); ++s) {
        Level &level = levels.last(); // not used after levels changes below
        const SqlToken &token = sig(s);
        // "(" keeps the table position for a join group; a subquery ends it below.
        if (level.expectTable && !token.isOperator(QLatin1String("("))) {
            level.expectTable = false;
            // When it records a table, handleTablePosition moves s to the last token it consumed,
            // alias included. When it returns false (a function, a common table expression or a
            // keyword), the token is handled below as usual.
            if (handleTablePosition(s))
                continue;
        }
        // A name at clause None, before this level's SELECT, followed by an optional column list
        // and AS, is a common table expression. In WITH recent (id) AS (...), recent is kept so
        // that FROM recent is not resolved as a table.
        if (token.isName() && level.clause == Level::None && !isKeyword(token)) {
            // A common table expression: name [(columns)] AS (...)
            int next = s + 1;
            if (sigIs(next, QLatin1String("("))) {
                while (next < sigCount() && !sigIs(next, QLatin1String(")")))
                    ++next;
                ++next;
            }
            if (sigIsWord(next, QLatin1String("AS")))
                m_cteNames.append(token.unquoted().toLower());
        }
        if (token.isOperator(QLatin1String("("))) {
            if (sigIsWord(s + 1, QLatin1String("SELECT")) ||
                sigIsWord(s + 1, QLatin1String("WITH")) ||
                sigIsWord(s + 1, QLatin1String("VALUES"))) {
                // expectTable is cleared before the new level is appended, while level still
                // refers to the current one.
                level.expectTable = false;
                parens.append(Subquery);
                levels.append(Level());
            } else if (level.expectTable) {
                // In a table position a plain "(" groups joins, and the table stays expected.
                parens.append(JoinGroup);
            } else {
                // Elsewhere the parenthesis is counted, so FROM or ORDER inside it is not taken as
                // a clause.
                parens.append(OtherParen);
                ++level.otherParens;
            }
        } else if (token.isOperator(QLatin1String(")"))) {
            // A ")" without a matching "(" is ignored.
            if (parens.isEmpty())
                continue;
            const ParenKind kind = parens.takeLast();
            // The outermost level is never removed.
            if (kind == Subquery && levels.size() > 1)
                levels.removeLast();
            else if (kind == OtherParen)
                --level.otherParens;
        } else if (token.isOperator(QLatin1String(","))) {
            // Only a top-level comma in FROM starts another table; commas inside a function's
            // parentheses do not.
            if (level.clause == Level::From && level.otherParens == 0)
                level.expectTable = true;
        } else if (token.kind == SqlToken::Word) {
            handleWord(s, level, firstSelectSeen);
        } else if (token.kind == SqlToken::String) {
            // String literals in the outermost simple query's WHERE, GROUP BY and ORDER BY may be
            // compared with select-list output names, which columnType then follows.
            const bool outputScope =
                level.outermost && !level.compound &&
                (level.clause == Level::Where || level.clause == Level::GroupBy ||
                 level.clause == Level::OrderBy);
            noteDateCandidate(s, outputScope);
        }
    }
}

void DialectRewriter::handleWord(int s, Level &level, bool &firstSelectSeen)
{
    const SqlToken &token = sig(s);
    // False inside a non-query parenthesis of this level.
    const bool topOfLevel = level.otherParens == 0;
    const QString word = token.text.toUpper();
    // SELECT sets the clause at any depth. Output names are collected only for the first SELECT of
    // the outermost level, before any compound operator.
    if (word == QLatin1String("SELECT")) {
        level.clause = Level::Select;
        if (level.outermost && !level.compound && !firstSelectSeen) {
            firstSelectSeen = true;
            collectSelectList(s + 1);
        }
    } else if (!topOfLevel) {
        // FROM inside SUBSTRING(x FROM 1), ORDER BY inside OVER (...): not clauses.
    } else if (word == QLatin1String("FROM")) {
        level.clause = Level::From;
        level.expectTable = true;
    } else if (word == QLatin1String("JOIN")) {
        if (level.clause == Level::From)
            level.expectTable = true;
    } else if (word == QLatin1String("WHERE")) {
        level.clause = Level::Where;
    } else if (word == QLatin1String("GROUP")) {
        level.clause = Level::GroupBy;
    } else if (word == QLatin1String("HAVING")) {
        level.clause = Level::Having;
    } else if (word == QLatin1String("ORDER")) {
        level.clause = Level::OrderBy;
    } else if (word == QLatin1String("LIMIT") || word == QLatin1String("WINDOW")) {
        level.clause = Level::Other;
    } else if (word == QLatin1String("UNION") || word == QLatin1String("EXCEPT") ||
               word == QLatin1String("INTERSECT")) {
        // A compound operator restarts the clause and marks the level, which turns off output-name
        // handling for the rest of that level.
        level.clause = Level::None;
        level.compound = true;
    }

    const bool outputScope = level.outermost && !level.compound &&
                             (level.clause == Level::Where || level.clause == Level::GroupBy ||
                              level.clause == Level::OrderBy);
    // Only bare names are replaced: not keywords, not either part of a qualified name, and not a
    // function call. In SELECT price * qty AS total FROM t WHERE total > 5, that total is mapped
    // to its output. When several outputs share a name (letter case ignored), the first one wins.
    if (!outputScope || isKeyword(token) || sigIs(s - 1, QLatin1String(".")) ||
        sigIs(s + 1, QLatin1String(".")) || sigIs(s + 1, QLatin1String("(")))
        return;
    for (int i = 0; i < m_outputs.size(); ++i) {
        if (m_outputs[i].name.compare(token.text, Qt::CaseInsensitive) == 0) {
            m_outputAtToken.insert(m_significant[s], i);
            return;
        }
    }
}

bool DialectRewriter::handleTablePosition(int &s)
{
    const SqlToken &token = sig(s);
    TableSite site;
    site.firstToken = site.lastToken = m_significant[s];
    int last = s;
    // A string is either ':alias:table' for a table in an alias, or a file path. ':sales:cust.db'
    // gives alias sales and table cust.db, while ':x', with no second colon, is a file named ':x'.
    if (token.kind == SqlToken::String) {
        const QString value = token.unquoted();
        const qsizetype second =
            value.startsWith(QLatin1Char(':')) ? value.indexOf(QLatin1Char(':'), 1) : -1;
        if (second > 0) {
            site.reference = {TableReference::AliasTable, value.mid(1, second - 1),
                              value.mid(second + 1)};
            // '::cust.db' names no alias, and ':sales:' names no table.
            if (site.reference.alias.isEmpty() || site.reference.name.isEmpty())
                throw DatabaseError(QStringLiteral("The table reference '%1' names no %2")
                                        .arg(value, site.reference.alias.isEmpty()
                                                        ? QStringLiteral("alias")
                                                        : QStringLiteral("table")));
        } else {
            site.reference = {TableReference::FileTable, QString(), value};
        }
    } else if (token.kind == SqlToken::Bracketed) {
        site.reference = {TableReference::DatabaseTable, QString(), token.unquoted()};
    } else if ((token.kind == SqlToken::Word && !isKeyword(token)) ||
               token.kind == SqlToken::Identifier) {
        if (sigIs(s + 1, QLatin1String("(")))
            return false; // a table-valued function
        // alias.table, where the table may also be written as a quoted string.
        if (sigIs(s + 1, QLatin1String(".")) && s + 2 < sigCount() &&
            (sig(s + 2).isName() || sig(s + 2).kind == SqlToken::String)) {
            site.reference = {TableReference::AliasTable, token.unquoted(), sig(s + 2).unquoted()};
            last = s + 2;
            site.lastToken = m_significant[last];
        } else if (m_cteNames.contains(token.unquoted().toLower())) {
            return false; // a common table expression, not a table to make available
        } else {
            site.reference = {TableReference::DatabaseTable, QString(), token.unquoted()};
        }
    } else {
        return false;
    }
    site.implicitName = implicitTableName(site.reference.name);
    s = readTableAlias(last, site);
    // The site is found by its alias, or else its implicit name, in lower case. A later site with
    // the same name replaces the earlier one in m_siteByName. m_siteAtToken keys the site by its
    // first token for emitToken.
    const QString name = (site.hasAlias ? sig(s).unquoted() : site.implicitName).toLower();
    m_siteByName.insert(name, int(m_sites.size()));
    m_siteAtToken.insert(site.firstToken, int(m_sites.size()));
    m_sites.append(site);
    return true;
}

int DialectRewriter::readTableAlias(int s, TableSite &site) const
{
    // Returns the alias token's index, or s when there is none. "cust c WHERE" and "cust AS c"
    // both take c, and "cust WHERE" takes none because WHERE is a keyword.
    if (sigIsWord(s + 1, QLatin1String("AS")) && s + 2 < sigCount() && sig(s + 2).isName()) {
        site.hasAlias = true;
        return s + 2;
    }
    if (s + 1 < sigCount() && sig(s + 1).isName() && !isKeyword(sig(s + 1))) {
        site.hasAlias = true;
        return s + 1;
    }
    return s;
}

void DialectRewriter::collectSelectList(int s)
{
    if (sigIsWord(s, QLatin1String("DISTINCT")) || sigIsWord(s, QLatin1String("ALL")))
        ++s;
    static const char *const ends[] = {"FROM",  "WHERE",  "GROUP", "HAVING", "ORDER",
                                       "LIMIT", "WINDOW", "UNION", "EXCEPT", "INTERSECT"};
    auto addItem = [this](int first, int last) {
        // "expr AS name" records name, with its expression running from first to last - 2.
        if (last - first >= 2 && sigIsWord(last - 1, QLatin1String("AS")) &&
            (sig(last).isName() || sig(last).kind == SqlToken::String)) {
            m_outputs.append({sig(last).unquoted(), first, last - 2});
            return;
        }
        // expression name, without AS
        if (last > first && (sig(last).kind == SqlToken::Identifier ||
                             (sig(last).kind == SqlToken::Word && !isKeyword(sig(last))))) {
            // Without AS, the last word is a name only when the token before it ends an operand.
            // "price * 2 total" names total; "a.price" names nothing, because "." comes before
            // price; and a single word is no output at all.
            const SqlToken &before = sig(last - 1);
            const bool endsOperand = before.isName() || before.kind == SqlToken::Number ||
                                     before.kind == SqlToken::String ||
                                     before.isOperator(QLatin1String(")"));
            if (endsOperand && !isKeyword(before))
                m_outputs.append({sig(last).unquoted(), first, last - 1});
        }
    };
    // depth keeps commas and keywords inside a function or subquery from ending an item. A ")"
    // closing a parenthesis opened before the list ends it.
    int depth = 0;
    int itemStart = s;
    for (; s < sigCount(); ++s) {
        const SqlToken &token = sig(s);
        if (token.isOperator(QLatin1String("("))) {
            ++depth;
            continue;
        }
        if (token.isOperator(QLatin1String(")"))) {
            if (--depth < 0)
                break;
            continue;
        }
        if (depth > 0)
            continue;
        if (token.isOperator(QLatin1String(";")))
            break;
        bool end = false;
        for (const char *word : ends)
            end = end || token.isWord(QLatin1StringView(word));
        if (end)
            break;
        // Each top-level comma closes an item; an empty item, as between two commas, is skipped.
        if (token.isOperator(QLatin1String(","))) {
            if (s > itemStart)
                addItem(itemStart, s - 1);
            itemStart = s + 1;
        }
    }
    // The last item ends where the loop stopped.
    if (s > itemStart)
        addItem(itemStart, s - 1);
}

void DialectRewriter::noteDateCandidate(int s, bool outputScope)
{
    // Only strings that parse as a DateLiteral are considered.
    if (!DateLiteral::parse(sig(s).unquoted()))
        return;
    // skipNot steps back over a NOT, for NOT BETWEEN and NOT IN.
    auto skipNot = [this](int k) { return sigIsWord(k, QLatin1String("NOT")) ? k - 1 : k; };
    ColumnOperand operand;
    bool found = false;
    // The column is looked for before a comparison, before BETWEEN for the first bound, four
    // tokens back past AND for the second bound, and before IN for a list value. Failing those, it
    // is looked for after a comparison that follows the literal.
    if (s > 0 && isComparison(sig(s - 1))) {
        found = operandBefore(s - 2, operand);
    } else if (sigIsWord(s - 1, QLatin1String("BETWEEN"))) {
        found = operandBefore(skipNot(s - 2), operand);
    } else if (sigIsWord(s - 1, QLatin1String("AND")) && s >= 3 &&
               sig(s - 2).kind == SqlToken::String && sigIsWord(s - 3, QLatin1String("BETWEEN"))) {
        found = operandBefore(skipNot(s - 4), operand);
    } else if (sigIs(s - 1, QLatin1String("(")) || sigIs(s - 1, QLatin1String(","))) {
        // An IN list: walk back over the earlier values to "IN ("
        int k = s - 1;
        // Each step back of 2 passes one earlier value and its comma. For the 'c' in x IN ('a',
        // 'b', 'c'), k walks from the last comma back to "(", and x is found before IN.
        while (sigIs(k, QLatin1String(",")) && k >= 1 &&
               (sig(k - 1).kind == SqlToken::String || sig(k - 1).kind == SqlToken::Number))
            k -= 2;
        if (sigIs(k, QLatin1String("(")) && sigIsWord(k - 1, QLatin1String("IN")))
            found = operandBefore(skipNot(k - 2), operand);
    }
    if (!found && s + 1 < sigCount() && isComparison(sig(s + 1)))
        found = operandAfter(s + 2, operand);
    if (found) {
        operand.outputScope = outputScope;
        // Keyed by the literal's token index, which emitToken looks up.
        m_dateCandidates.insert(m_significant[s], operand);
    }
}

bool DialectRewriter::operandBefore(int s, ColumnOperand &operand) const
{
    if (s < 0 || s >= sigCount())
        return false;
    const SqlToken &token = sig(s);
    // A qualified name q.field, where the field may be a string, as in t.'Order Date'.
    if ((token.isName() || token.kind == SqlToken::String) && sigIs(s - 1, QLatin1String(".")) &&
        s >= 2 && sig(s - 2).isName()) {
        operand.qualifier = sig(s - 2).unquoted();
        operand.field = token.unquoted();
        return true;
    }
    // A bare name. Anything else, such as the ")" of a function call, gives no column.
    if (token.isName() && !isKeyword(token) && !sigIs(s - 1, QLatin1String("."))) {
        operand.field = token.unquoted();
        return true;
    }
    return false;
}

bool DialectRewriter::operandAfter(int s, ColumnOperand &operand) const
{
    if (s < 0 || s >= sigCount() || !sig(s).isName() || isKeyword(sig(s)))
        return false;
    if (sigIs(s + 1, QLatin1String("."))) {
        if (s + 2 >= sigCount() || !(sig(s + 2).isName() || sig(s + 2).kind == SqlToken::String))
            return false;
        operand.qualifier = sig(s).unquoted();
        operand.field = sig(s + 2).unquoted();
        return true;
    }
    // A name followed by "(" is a function call, not a column.
    if (sigIs(s + 1, QLatin1String("(")))
        return false;
    operand.field = sig(s).unquoted();
    return true;
}

void DialectRewriter::resolveTables()
{
    m_resolved.reserve(m_sites.size());
    for (int i = 0; i < m_sites.size(); ++i) {
        // A reference equal to an earlier one reuses that result, so a table joined with itself is
        // resolved once. m_resolved stays index-aligned with m_sites.
        int same = -1;
        for (int j = 0; j < i && same < 0; ++j)
            if (m_sites[j].reference == m_sites[i].reference)
                same = j;
        m_resolved.append(same >= 0 ? m_resolved[same] : m_resolver.resolve(m_sites[i].reference));
    }
}

TFieldType DialectRewriter::columnType(const ColumnOperand &operand, bool followOutputs) const
{
    auto typeIn = [&operand](const ResolvedTable &table) {
        for (const ColumnInfo &column : table.columns)
            if (column.name.compare(operand.field, Qt::CaseInsensitive) == 0)
                return column.type;
        return ftUnknown;
    };
    // A qualifier picks the site by alias or implicit name; an unknown qualifier gives ftUnknown.
    if (!operand.qualifier.isEmpty()) {
        const int site = m_siteByName.value(operand.qualifier.toLower(), -1);
        return site < 0 ? ftUnknown : typeIn(m_resolved[site]);
    }
    // An output name is traced to the column it renames when its expression is a bare or qualified
    // column. followOutputs is false on that call, so an output is followed only once; any other
    // expression gives ftUnknown. For SELECT o.shipped AS s, a literal compared with s takes the
    // type of shipped in o's table.
    if (operand.outputScope && followOutputs) {
        for (const OutputColumn &output : m_outputs) {
            if (output.name.compare(operand.field, Qt::CaseInsensitive) != 0)
                continue;
            ColumnOperand inner;
            const int length = output.lastSig - output.firstSig;
            if (length == 0 && sig(output.firstSig).isName()) {
                inner.field = sig(output.firstSig).unquoted();
            } else if (length == 2 && sigIs(output.firstSig + 1, QLatin1String("."))) {
                inner.qualifier = sig(output.firstSig).unquoted();
                inner.field = sig(output.lastSig).unquoted();
            } else {
                return ftUnknown;
            }
            return columnType(inner, false);
        }
    }
    // An unqualified column takes its type from the first resolved table, in site order, that has
    // a column of that name.
    for (const ResolvedTable &table : m_resolved) {
        const TFieldType type = typeIn(table);
        if (type != ftUnknown)
            return type;
    }
    return ftUnknown;
}

QString DialectRewriter::emitRange(int firstToken, int endToken, bool oneLine) const
{
    QString out;
    // emitToken advances t itself, skipping a whole table site when it replaces one.
    int t = firstToken;
    while (t < endToken) {
        const SqlToken::Kind kind = m_tokens[t].kind;
        // Collapsing blanks and comments to single spaces keeps a copied output expression on one
        // line, so a -- comment inside it cannot swallow the rest of the line it is copied into.
        if (oneLine && (kind == SqlToken::Blank || kind == SqlToken::Comment)) {
            out += QLatin1Char(' ');
            ++t;
        } else {
            out += emitToken(t);
        }
    }
    return out;
}

QString DialectRewriter::substitution(const OutputColumn &output) const
{
    const QString expression =
        emitRange(m_significant[output.firstSig], m_significant[output.lastSig] + 1, true);
    const int length = output.lastSig - output.firstSig;
    // A single token or q.col goes in bare; any other expression is wrapped so that precedence
    // holds. s AS a + b used in WHERE s * 2 becomes (a + b) * 2.
    const bool simple =
        length == 0 || (length == 2 && sigIs(output.firstSig + 1, QLatin1String(".")));
    return simple ? expression : QLatin1Char('(') + expression + QLatin1Char(')');
}

QString DialectRewriter::emitToken(int &t) const
{
    if (const auto site = m_siteAtToken.constFind(t); site != m_siteAtToken.constEnd()) {
        const TableSite &table = m_sites[*site];
        t = table.lastToken + 1;
        QString out = m_resolved[*site].sql;
        // Without an alias, the implicit name is added as one, so columns qualified with the
        // file's base name still resolve. '/data/cust.db' becomes the resolved SQL followed by AS
        // and the quoted cust.
        if (!table.hasAlias)
            out += QLatin1String(" AS ") + quoteName(table.implicitName);
        else if (t < m_tokens.size() && m_tokens[t].isSignificant())
            out += QLatin1Char(' '); // [Table]X: keep the alias a word of its own
        return out;
    }
    const SqlToken &token = m_tokens[t];
    const int s = m_sigOfToken[t];
    ++t;
    // t - 1 is the token just consumed.
    if (const auto output = m_outputAtToken.constFind(t - 1); output != m_outputAtToken.constEnd())
        return substitution(m_outputs[*output]);
    if (token.kind == SqlToken::Bracketed)
        return quoteName(token.unquoted());
    if (token.kind == SqlToken::String) {
        // A string after "q." is a column name, so it is quoted as an identifier.
        if (sigIs(s - 1, QLatin1String(".")) && s >= 2 && sig(s - 2).isName())
            return quoteName(token.unquoted());
        if (const auto candidate = m_dateCandidates.constFind(t - 1);
            candidate != m_dateCandidates.constEnd())
            return storedLiteral(token, columnType(*candidate, true));
    }
    return token.text;
}

QString DialectRewriter::quoteName(const QString &name) const
{
    return quotedName(m_target, name);
}

QString DialectRewriter::storedLiteral(const SqlToken &literal, TFieldType type) const
{
    const std::optional<DateLiteral> value = DateLiteral::parse(literal.unquoted());
    // A literal is left as written unless the column is a date, time or timestamp.
    if (!value || !isDateKind(type))
        return literal.text;
    if (type == ftTime ? !value->time.isValid() : !value->date.isValid())
        return literal.text; // a date compared with a time, or the other way round
    QString stored;
    switch (m_target) {
    // A time column takes the time form. A date column takes the date form when the literal has no
    // time or has midnight. Anything else becomes a UTC timestamp, with midnight filling a missing
    // time, as table files give their timestamps in UTC.
    case SqlTarget::Sqlite:
        if (type == ftTime)
            stored = StoredDateTime::fromTime(value->time);
        else if (type == ftDate && (!value->time.isValid() || value->time == QTime(0, 0)))
            stored = StoredDateTime::fromDate(value->date);
        else
            stored = StoredDateTime::fromDateTime(
                QDateTime(value->date, value->time.isValid() ? value->time : QTime(0, 0), Qt::UTC));
        break;
    }
    // ISO text holds no apostrophe to double.
    return QLatin1Char('\'') + stored + QLatin1Char('\'');
}
