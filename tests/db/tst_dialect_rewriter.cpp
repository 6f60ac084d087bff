/*
 * Checks the SQL tokenizer and the SQLite dialect rewriter through data-driven QtTest slots. The
 * tokenizer cases compare each token's text with an expected list, so whitespace, comments and
 * unterminated quotes must come back as tokens of their own. The rewrite cases pass each text
 * through a FakeResolver that turns each table reference kind into a recognisable quoted name with
 * typed columns. Those column types decide how date, time and timestamp literals get rewritten.
 * The malformed-reference cases expect a DatabaseError carrying an exact message.
 */
#include "core/Error.h"
#include "db/sql/DialectRewriter.h"
#include "db/sql/SqlTokenizer.h"

#include <QtTest>

namespace {

// Tables named by what they resolve to, so the expected texts show which
// reference became which table.
class FakeResolver : public TableResolver {
public:
    // Which kind a reference parses to decides both its text and its columns: ':A:T' or
    // DEMOSQL.customers is an alias table, a quoted path is a file table, and a bracketed or bare
    // name is a database table. Only alias tables get the five typed columns, so most date cases
    // below depend on an alias-table FROM.
    ResolvedTable resolve(const TableReference &table) override
    {
        // Column types drive literal rewriting: SaleDate (date) gets 'YYYY-MM-DD', ShipTime (time)
        // gets 'HH:MM:SS', Stamp (timestamp) gets both parts, and Company (string) leaves a
        // date-like literal untouched.
        const QVector<ColumnInfo> orders = {{"OrderNo", ftInteger},
                                            {"SaleDate", ftDate},
                                            {"ShipTime", ftTime},
                                            {"Stamp", ftDateTime},
                                            {"Company", ftString}};
        switch (table.kind) {
        case TableReference::AliasTable:
            // ':A:T' becomes "A"."T". Doubled apostrophes are already undone in table.alias and
            // table.name by the time they reach here, since arg inserts them as given and the
            // o''brien case expects "o'brien.db".
            return {QStringLiteral("\"%1\".\"%2\"").arg(table.alias, table.name), orders};
        case TableReference::FileTable:
            // A file table has the single date column Born, so P.'Born' = '2/29/2000' becomes
            // '2000-02-29'.
            return {QStringLiteral("file.\"%1\"").arg(table.name), {{"Born", ftDate}}};
        case TableReference::DatabaseTable:
            // OrderDate is a timestamp, so a date-only literal compared with it gains ' 00:00:00'.
            return {QStringLiteral("db.\"%1\"").arg(table.name), {{"OrderDate", ftDateTime}}};
        }
        // Reached only when kind holds a value outside the three cases: an empty name with no
        // columns.
        return {};
    }
};

// Builds a fresh resolver for each call and targets SQLite; the rewriter is a temporary, so
// nothing carries over from one case to the next.
QString rewrite(const QString &sql)
{
    FakeResolver resolver;
    return DialectRewriter(SqlTarget::Sqlite, resolver).rewrite(sql);
}

} // namespace

class TestDialectRewriter : public QObject {
    Q_OBJECT

private slots:
    void tokensCoverTheText_data();
    void tokensCoverTheText();
    void rewrite_data();
    void rewrite();
    void malformedTableReference_data();
    void malformedTableReference();
};

void TestDialectRewriter::tokensCoverTheText_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("tokens");
    // Joined together, each token list gives back its input exactly. The line comment stops before
    // the newline, which is a token of its own; doubled quotes stay inside one string or
    // identifier; brackets enclose a name with a space.
    QTest::newRow("quotes and comments")
        << "a.'it''s'--x\n/*y*/[b c]\"d\"\"e\""
        << QStringList{"a", ".", "'it''s'", "--x", "\n", "/*y*/", "[b c]", "\"d\"\"e\""};
    // Without spaces, each operator ('<=', '<>', '||') and each number ('1.5e3', '.5', the hex
    // '0x1F') must still come out as one token.
    QTest::newRow("operators and numbers")
        << "x<=1.5e3<>.5||0x1F" << QStringList{"x", "<=", "1.5e3", "<>", ".5", "||", "0x1F"};
    // Letters outside ASCII, digits and underscores stay in one word, and each space is a token.
    QTest::newRow("words of any script")
        << "Größe_1 ÉTÉ 名前" << QStringList{"Größe_1", " ", "ÉTÉ", " ", "名前"};
    QTest::newRow("unterminated quote runs to the end") << "'abc" << QStringList{"'abc"};
}

// Only token texts are compared; token kinds go unchecked here.
void TestDialectRewriter::tokensCoverTheText()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, tokens);
    QStringList texts;
    for (const SqlToken &token : SqlTokenizer::tokenize(sql))
        texts.append(token.text);
    QCOMPARE(texts, tokens);
}

void TestDialectRewriter::rewrite_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");

    // Single-quoted column names after a dot become double-quoted identifiers. Unqualified output
    // names outside the select list (Company, OrderNo in WHERE, GROUP BY and ORDER BY) are
    // replaced by the qualified column they alias. In the select list they stay as written.
    QTest::newRow("builder, alias tables")
        << "SELECT DISTINCT\n\tO.'OrderNo' AS OrderNo,\n\tC.'Company' AS Company,\n"
           "\tSUM (O.'Amount') AS SUMAmount\nFROM\n\t':SALES:orders.db' O,\n"
           "\t':SALES:customer.db' C\nWHERE\n\t(O.'CustNo' = C.'CustNo') AND\n"
           "\t(Company LIKE 'A%') OR\n\t(OrderNo > 100) And (OrderNo < 200)\n"
           "GROUP BY\n\tOrderNo,\n\tCompany\nORDER BY\n\tCompany DESC"
        << "SELECT DISTINCT\n\tO.\"OrderNo\" AS OrderNo,\n\tC.\"Company\" AS Company,\n"
           "\tSUM (O.\"Amount\") AS SUMAmount\nFROM\n\t\"SALES\".\"orders.db\" O,\n"
           "\t\"SALES\".\"customer.db\" C\nWHERE\n\t(O.\"CustNo\" = C.\"CustNo\") AND\n"
           "\t(C.\"Company\" LIKE 'A%') OR\n\t(O.\"OrderNo\" > 100) And (O.\"OrderNo\" < 200)\n"
           "GROUP BY\n\tO.\"OrderNo\",\n\tC.\"Company\"\nORDER BY\n\tC.\"Company\" DESC";
    // Bracketed names carry no alias, so they resolve as database tables (db."…"); bracketed
    // columns become double-quoted.
    QTest::newRow("builder, bracketed tables and an outer join")
        << "SELECT\n\tC.[CompanyName] AS CompanyName,\n\tCOUNT (O.[OrderID]) AS COUNTOrderID\n"
           "FROM\n\t[Customers] C LEFT OUTER JOIN [Orders] O\n"
           "\tON (C.[CustomerID] = O.[CustomerID])\nGROUP BY\n\tC.[CompanyName]\n"
           "ORDER BY\n\tC.[CompanyName] ASC"
        << "SELECT\n\tC.\"CompanyName\" AS CompanyName,\n\tCOUNT (O.\"OrderID\") AS COUNTOrderID\n"
           "FROM\n\tdb.\"Customers\" C LEFT OUTER JOIN db.\"Orders\" O\n"
           "\tON (C.\"CustomerID\" = O.\"CustomerID\")\nGROUP BY\n\tC.\"CompanyName\"\n"
           "ORDER BY\n\tC.\"CompanyName\" ASC";
    QTest::newRow("builder, a right outer join of alias tables")
        << "SELECT\n\tO.'OrderNo' AS OrderNo\nFROM\n\t':A:customers.db' C RIGHT OUTER JOIN "
           "':A:orders.db' O\n\tON (C.'CustNo' = O.'CustNo')"
        << "SELECT\n\tO.\"OrderNo\" AS OrderNo\nFROM\n\t\"A\".\"customers.db\" C RIGHT OUTER JOIN "
           "\"A\".\"orders.db\" O\n\tON (C.\"CustNo\" = O.\"CustNo\")";
    // A quoted path resolves as a file table, even though it is written like a column-quoted
    // string.
    QTest::newRow("builder, a table file")
        << "SELECT\n\tP.'Born' AS Born\nFROM\n\t'/data/parts.dbf' P"
        << "SELECT\n\tP.\"Born\" AS Born\nFROM\n\tfile.\"/data/parts.dbf\" P";
    QTest::newRow("picker, alias table")
        << "SELECT DISTINCT\n\tCompany\nFROM ':DEMO:customers.db' C"
        << "SELECT DISTINCT\n\tCompany\nFROM \"DEMO\".\"customers.db\" C";
    // '[T]X' has no space before the alias; the rewrite inserts one, giving db."T" X.
    QTest::newRow("picker, bracketed table glued to its alias")
        << "SELECT DISTINCT\n\tCompany\nFROM [T]X"
        << "SELECT DISTINCT\n\tCompany\nFROM db.\"T\" X";
    QTest::newRow("picker, file path") << "SELECT DISTINCT\n\tName\nFROM '/data/cust.db' X"
                                       << "SELECT DISTINCT\n\tName\nFROM file.\"/data/cust.db\" X";
    // A table without alias gets AS "orders", its name without the extension, so the query's
    // orders.OrderNo still finds it.
    QTest::newRow("a table without alias goes by its name")
        << "SELECT * FROM ':DEMO:orders.db' WHERE orders.OrderNo = 1"
        << "SELECT * FROM \"DEMO\".\"orders.db\" AS \"orders\" WHERE orders.OrderNo = 1";
    // Inside a table reference, '' stands for one apostrophe, and the quoted result holds a single
    // one.
    QTest::newRow("apostrophes doubled in a table reference")
        << "SELECT * FROM ':DE''MO:o''brien.db' AS B"
        << "SELECT * FROM \"DE'MO\".\"o'brien.db\" AS B";
    // An unquoted ALIAS.table resolves as an alias table, while a bare name in table position
    // becomes a database table.
    QTest::newRow("ALIAS.table and a plain name where a table stands")
        << "SELECT * FROM DEMOSQL.customers C JOIN orders O ON C.x = O.y"
        << "SELECT * FROM \"DEMOSQL\".\"customers\" C JOIN db.\"orders\" O ON C.x = O.y";
    // Only a quoted reference standing where a table belongs is rewritten. The string in the
    // select list and the one compared with the string column Company stay literals.
    QTest::newRow("string literals that look like tables stay")
        << "SELECT 'FROM '':A:T''' AS x FROM ':A:T' T WHERE T.'Company' = ':DEMO:orders.db'"
        << "SELECT 'FROM '':A:T''' AS x FROM \"A\".\"T\" T WHERE T.\"Company\" = ':DEMO:orders.db'";
    // Text inside line and block comments is copied unchanged, even when it looks like a table
    // list.
    QTest::newRow("comments stay") << "SELECT 1 -- FROM ':A:T'\nFROM /* ':A:T' X, */ ':A:T' X"
                                   << "SELECT 1 -- FROM ':A:T'\nFROM /* ':A:T' X, */ \"A\".\"T\" X";
    QTest::newRow("quoted names and functions pass through")
        << "SELECT UPPER(T.\"Name\"), SUBSTRING (T.'Company', 1, 20) AS S FROM ':A:T' T"
        << "SELECT UPPER(T.\"Name\"), SUBSTRING (T.\"Company\", 1, 20) AS S FROM \"A\".\"T\" T";
    // The CTE name w and the table function json_each(...) are not resolved as tables. [U] inside
    // the subquery has no alias, so it gains AS "U".
    QTest::newRow("subquery, CTE and table function keep their names")
        << "WITH w AS (SELECT * FROM ':A:T' I) SELECT * FROM w, json_each('[1]'), "
           "(SELECT 1 FROM [U]) Z"
        << "WITH w AS (SELECT * FROM \"A\".\"T\" I) SELECT * FROM w, json_each('[1]'), "
           "(SELECT 1 FROM db.\"U\" AS \"U\") Z";
    // A FROM inside function parentheses does not start a table list, so T.'Company' is still
    // treated as a column and '2' is left alone.
    QTest::newRow("FROM inside SUBSTRING is no clause")
        << "SELECT SUBSTRING(T.'Company' FROM 2) AS S FROM ':A:T' T"
        << "SELECT SUBSTRING(T.\"Company\" FROM 2) AS S FROM \"A\".\"T\" T";
    // Substituting the expression for Twice wraps it in parentheses, so operator precedence in
    // WHERE and ORDER BY stays that of the select list.
    QTest::newRow("output name standing for an expression gets parentheses")
        << "SELECT O.'OrderNo' * 2 AS Twice FROM ':A:T' O WHERE Twice > 4 ORDER BY Twice"
        << "SELECT O.\"OrderNo\" * 2 AS Twice FROM \"A\".\"T\" O WHERE (O.\"OrderNo\" * 2) > 4 "
           "ORDER BY (O.\"OrderNo\" * 2)";
    // 'Company AS C2' stays because output names are never replaced inside the select list.
    // O.Company stays unquoted because a name after a dot is a column, not an output name.
    QTest::newRow("output names stay in the select list and after a dot")
        << "SELECT O.'Company' AS Company, Company AS C2 FROM ':A:T' O WHERE O.Company = 'x'"
        << "SELECT O.\"Company\" AS Company, Company AS C2 FROM \"A\".\"T\" O WHERE O.Company = "
           "'x'";

    // Date literals as the value picker writes them.
    const QString from = QStringLiteral(" FROM ':A:T' O WHERE ");
    // Each date case puts its WHERE text between from and to, so every case reads from the alias
    // table O with the typed order columns.
    const QString to = QStringLiteral(" FROM \"A\".\"T\" O WHERE ");
    // Picked dates read month/day/year: '12/31/1999' becomes '1999-12-31', and the output name
    // SaleDate is also replaced by O."SaleDate".
    QTest::newRow("date column") << "SELECT O.'SaleDate' AS SaleDate" + from +
                                        "(SaleDate = '12/31/1999')"
                                 << "SELECT O.\"SaleDate\" AS SaleDate" + to +
                                        "(O.\"SaleDate\" = '1999-12-31')";
    // One-digit month and day are padded: '1/2/1999' becomes '1999-01-02'.
    QTest::newRow("date between, as the builder writes it")
        << "SELECT *" + from + "(O.'SaleDate' > '1/2/1999') And (O.'SaleDate' <= '12/31/1999')"
        << "SELECT *" + to + "(O.\"SaleDate\" > '1999-01-02') And (O.\"SaleDate\" <= '1999-12-31')";
    // SELECT * defines no output name here, so SaleDate is left unqualified, yet both IN values
    // are still converted by its date type.
    QTest::newRow("date IN list") << "SELECT *" + from +
                                         "(SaleDate IN ( '12/31/1999' , '01/01/2000'))"
                                  << "SELECT *" + to +
                                         "(SaleDate IN ( '1999-12-31' , '2000-01-01'))";
    // A literal on either side of a comparison is converted, and so are both bounds of NOT
    // BETWEEN.
    QTest::newRow("date NOT BETWEEN, literal first")
        << "SELECT *" + from +
               "O.SaleDate NOT BETWEEN '01/01/1999' AND '12/31/1999' OR "
               "'02/03/2000' <> O.SaleDate"
        << "SELECT *" + to +
               "O.SaleDate NOT BETWEEN '1999-01-01' AND '1999-12-31' OR "
               "'2000-02-03' <> O.SaleDate";
    // The 12-hour time is converted: 10:15:00 PM becomes 22:15:00. A date alone against the
    // timestamp column gets 00:00:00.
    QTest::newRow("timestamp column, with and without a time")
        << "SELECT *" + from + "O.Stamp = '12/31/1999 10:15:00 PM' OR O.Stamp < '01/01/1999'"
        << "SELECT *" + to + "O.Stamp = '1999-12-31 22:15:00' OR O.Stamp < '1999-01-01 00:00:00'";
    // 12 AM is hour 0, so '12:05:00 AM' becomes '00:05:00'. '1:30 PM' becomes 13 hours, with ':00'
    // seconds added.
    QTest::newRow("time column") << "SELECT *" + from +
                                        "O.ShipTime >= '12:05:00 AM' AND O.ShipTime < '1:30 PM'"
                                 << "SELECT *" + to +
                                        "O.ShipTime >= '00:05:00' AND O.ShipTime < '13:30:00'";
    // A literal is left unchanged when compared with a string column, when it follows LIKE, or
    // when no column stands beside it (IS NULL).
    QTest::newRow("date literal against text, LIKE or nothing stays")
        << "SELECT *" + from +
               "O.Company = '12/31/1999' OR O.SaleDate LIKE '12/31/1999' "
               "OR '12/31/1999' IS NULL"
        << "SELECT *" + to +
               "O.Company = '12/31/1999' OR O.SaleDate LIKE '12/31/1999' "
               "OR '12/31/1999' IS NULL";
    // The bracketed table's OrderDate is a timestamp and the file's Born is a date, so the same
    // kind of literal gets different forms.
    QTest::newRow("date literal in a bracketed database table and a file")
        << "SELECT * FROM [Orders]O, '/d/p.db' P WHERE O.[OrderDate] = '07/04/1996' "
           "AND P.'Born' = '2/29/2000'"
        << "SELECT * FROM db.\"Orders\" O, file.\"/d/p.db\" P WHERE O.\"OrderDate\" = "
           "'1996-07-04 00:00:00' AND P.\"Born\" = '2000-02-29'";
}

void TestDialectRewriter::rewrite()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    // The leading :: picks the free rewrite helper, which this slot's own name would otherwise
    // hide.
    QCOMPARE(::rewrite(sql), expected);
}

void TestDialectRewriter::malformedTableReference_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");
    // ':DEMO:' has an alias but an empty table part; '::orders.db' has the reverse.
    QTest::newRow("no table") << "SELECT * FROM ':DEMO:' X"
                              << "The table reference ':DEMO:' names no table";
    QTest::newRow("no alias") << "SELECT * FROM '::orders.db' X"
                              << "The table reference '::orders.db' names no alias";
}

// Only DatabaseError is caught, so any other exception type fails the case by propagating. A
// rewrite that returns normally reaches QFAIL.
void TestDialectRewriter::malformedTableReference()
{
    QFETCH(QString, sql);
    QFETCH(QString, message);
    try {
        ::rewrite(sql);
        QFAIL("no error raised");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.message(), message);
    }
}

QTEST_GUILESS_MAIN(TestDialectRewriter)
#include "tst_dialect_rewriter.moc"
