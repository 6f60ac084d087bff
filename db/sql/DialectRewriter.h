#pragma once

#include "SqlTarget.h"
#include "SqlToken.h"
#include "TableResolver.h"

#include <QHash>
#include <QString>
#include <QVector>

// Rewrites a statement of the local dialect into the target engine's SQL:
//  1. A quoted token where a table can stand (after FROM, a comma of the FROM
//     list, or JOIN) is a table: ':ALIAS:name' a table of an alias, anything
//     else a table file's path. A [bracketed] or plain name there is a table of
//     the statement's own database; ALIAS.name a table of that alias.
//  2. X.'Field' and X.[Field] are column Field of the table called X.
//  3. In WHERE, GROUP BY and ORDER BY, a bare word equal to an output name of
//     the select list (expression AS name) stands for that expression.
//  4. A 'MM/DD/YYYY[ hh:mm:ss AM]' literal compared with a date, time or
//     timestamp column (=, <>, <, <=, >, >=, BETWEEN, IN lists) becomes that
//     value in the engine's stored form; compared with anything else it stays.
// Nothing inside a string literal or a comment is touched, and every line
// break stays where it was, so a line of the result is the same line of the
// input.
class DialectRewriter {
public:
    DialectRewriter(SqlTarget target, TableResolver &resolver);

    // Raises DatabaseError from the resolver, or for a malformed table reference.
    QString rewrite(const QString &sql);

private:
    // A table reference in the text and the name it goes by in the statement.
    struct TableSite {
        int firstToken = 0; // token indexes of the reference, inclusive
        int lastToken = 0;
        TableReference reference;
        QString implicitName; // the name it goes by when no alias follows
        bool hasAlias = false;
    };
    // An output column of the outermost select list: expression AS name.
    struct OutputColumn {
        QString name;
        int firstSig = 0; // the expression, as significant-token indexes, inclusive
        int lastSig = 0;
    };
    // What a date literal is compared with: X.Field, or a bare name.
    struct ColumnOperand {
        QString qualifier;
        QString field;
        bool outputScope = false; // a bare name may be an output column
    };
    // Parsing state of one SELECT (the statement, or a subquery).
    struct Level {
        enum Clause { None, Select, From, Where, GroupBy, Having, OrderBy, Other };
        Clause clause = None;
        bool expectTable = false;
        int otherParens = 0; // open parentheses that are no subquery or join group
        bool outermost = false;
        bool compound = false; // after UNION, EXCEPT or INTERSECT
    };

    void analyse();
    void handleWord(int s, Level &level, bool &firstSelectSeen);
    bool handleTablePosition(int &s);
    int readTableAlias(int s, TableSite &site) const;
    void collectSelectList(int s);
    void noteDateCandidate(int s, bool outputScope);
    bool operandBefore(int s, ColumnOperand &operand) const;
    bool operandAfter(int s, ColumnOperand &operand) const;
    void resolveTables();
    TFieldType columnType(const ColumnOperand &operand, bool followOutputs) const;

    QString emitRange(int firstToken, int endToken, bool oneLine) const;
    QString emitToken(int &t) const;
    QString substitution(const OutputColumn &output) const;
    QString quoteName(const QString &name) const;
    QString storedLiteral(const SqlToken &literal, TFieldType type) const;

    const SqlToken &sig(int s) const { return m_tokens[m_significant[s]]; }
    bool sigIs(int s, QLatin1StringView op) const;
    bool sigIsWord(int s, QLatin1StringView keyword) const;
    int sigCount() const { return int(m_significant.size()); }

    SqlTarget m_target;
    TableResolver &m_resolver;
    QVector<SqlToken> m_tokens;
    QVector<int> m_significant; // token indexes of the significant tokens
    QVector<int> m_sigOfToken;  // significant index of each token, -1 for blanks
    QVector<TableSite> m_sites;
    QVector<ResolvedTable> m_resolved; // per site
    QHash<int, int> m_siteAtToken;     // first token of a site -> site index
    QHash<QString, int> m_siteByName;  // lower-case table alias -> site index
    QVector<QString> m_cteNames;       // lower case
    QVector<OutputColumn> m_outputs;
    QHash<int, int> m_outputAtToken;            // bare word standing for an output -> output index
    QHash<int, ColumnOperand> m_dateCandidates; // string token -> its comparison operand
};
