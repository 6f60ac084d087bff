/*
 * Each test turns {name} placeholders into alias-qualified tables with tablesOf and runs the
 * statement through TQuery in rowsOf, once per alias. It then compares the rows with expectedRows,
 * which runs the plain SQL on m_oracle. Both helpers join a row's fields with '|' and print nulls
 * as NULL, so the two lists compare directly. initTestCase must open m_oracle before any test
 * runs, and cleanupTestCase closes it.
 */
#include "core/Error.h"
#include "db/TQuery.h"
#include "db/TSession.h"

#include <QtTest>
#include <sqlite3.h>

// Statements as the SQL builder and the value picker write them, run on both
// demo aliases (DEMO: Paradox, xBase and CSV files; DEMOSQL: the same tables in
// SQLite), checked against plain SQL run by SQLite itself on the demo
// database: an answer that involves neither the rewriter nor the drivers.
class TestDemoQueries : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void builderStatements_data();
    void builderStatements();
    void crossAliasJoin();
    void pickerStatements_data();
    void pickerStatements();

private:
    QStringList expectedRows(const QString &sql);

    // Read-only handle to demo.sqlite. It is null until initTestCase opens it, and expectedRows
    // uses it in every test.
    sqlite3 *m_oracle = nullptr;
};

namespace {

// The demo tables as each alias names them.
QString tablesOf(QString sql, const QString &alias)
{
    // With DEMO, {orders} becomes ':DEMO:orders.db' and {parts} becomes ':DEMO:parts.dbf'; with
    // DEMOSQL, {orders} becomes ':DEMOSQL:orders'. Any braces not in this list stay as written.
    const bool files = alias == QLatin1String("DEMO");
    for (const char *table : {"customers", "orders", "employees", "items", "parts", "vendors"}) {
        const QString name = QLatin1String(table);
        // customers, orders and employees are Paradox files, and the other tables are xBase files.
        const bool paradox = name == QLatin1String("customers") ||
                             name == QLatin1String("orders") || name == QLatin1String("employees");
        const QString file =
            files ? name + (paradox ? QLatin1String(".db") : QLatin1String(".dbf")) : name;
        sql.replace(QLatin1Char('{') + name + QLatin1Char('}'),
                    QStringLiteral("':%1:%2'").arg(alias, file));
    }
    return sql;
}

QString text(const TField &field)
{
    // Null fields print as NULL, the same text that expectedRows writes for SQLITE_NULL.
    return field.IsNull() ? QStringLiteral("NULL") : field.AsString();
}

QStringList rowsOf(const QString &sql)
{
    TQuery query;
    query.SQL()->SetText(sql);
    // The guard opens the query, and its rows are read until Eof.
    DataSetOpenGuard open(query);
    QStringList rows;
    for (; !query.Eof(); query.Next()) {
        QStringList values;
        for (int i = 0; i < query.FieldCount(); ++i)
            values.append(text(*query.Fields(i)));
        rows.append(values.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace

void TestDemoQueries::initTestCase()
{
    const QString path = QStringLiteral(WREN_DEMO_DATA_DIR "/demo.sqlite");
    // Fails with a hint about generating the demo data instead of failing later on the open call.
    QVERIFY2(QFile::exists(path), "the demo data is missing: build the target demo-data");
    QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &m_oracle, SQLITE_OPEN_READONLY, nullptr),
             SQLITE_OK);
}

void TestDemoQueries::cleanupTestCase()
{
    sqlite3_close(m_oracle);
}

// Rows of plain SQL on the demo database, in the text forms TField::AsString gives.
QStringList TestDemoQueries::expectedRows(const QString &sql)
{
    sqlite3_stmt *statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // A statement that SQLite can't prepare ends the run through qFatal, with the SQL in the
    // message.
    if (sqlite3_prepare_v2(m_oracle, utf8.constData(), -1, &statement, nullptr) != SQLITE_OK)
        qFatal("%s: %s", utf8.constData(), sqlite3_errmsg(m_oracle));
    QStringList rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList values;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            // Integers fall to the default branch and go through sqlite3_column_text, so they
            // print as decimal digits; floats use 15 significant digits.
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_NULL:
                values.append(QStringLiteral("NULL"));
                break;
            case SQLITE_FLOAT:
                values.append(QString::number(sqlite3_column_double(statement, i), 'g', 15));
                break;
            default:
                values.append(QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, i))));
            }
        }
        rows.append(values.join(QLatin1Char('|')));
    }
    sqlite3_finalize(statement);
    return rows;
}

void TestDemoQueries::builderStatements_data()
{
    QTest::addColumn<QString>("sql");      // as the builder writes it, tables as {name}
    QTest::addColumn<QString>("expected"); // plain SQL on the demo database
    QTest::addColumn<bool>("ordered");

    // The builder's form uses single-quoted field names, AS aliases and %1 for the criterion;
    // plain is the same query in ordinary SQL.
    const QString orders = QStringLiteral(
        "SELECT\n\tO.'OrderNo' AS OrderNo,\n\tC.'Company' AS Company,\n\tC.'City' AS City,\n"
        "\tO.'AmountPaid' AS AmountPaid,\n\tO.'Notes' AS Notes\nFROM\n\t{orders} O,\n"
        "\t{customers} C\nWHERE\n\t(O.'CustNo' = C.'CustNo') AND\n\t%1\nORDER BY\n\tOrderNo");
    const QString plain = QStringLiteral(
        "SELECT O.OrderNo, C.Company, C.City, O.AmountPaid, O.Notes FROM orders O, customers C "
        "WHERE O.CustNo = C.CustNo AND %1 ORDER BY O.OrderNo");
    // Each criterion appears twice: once as the builder writes it, by output column name, and once
    // in plain SQL on the table columns.
    const struct {
        const char *name;
        const char *criterion;
        const char *plain;
    } criteria[] = {
        {"=", "(City = 'München')", "C.City = 'München'"},
        {"<>", "(City <> 'Cork')", "C.City <> 'Cork'"},
        {"<", "(AmountPaid < 500)", "O.AmountPaid < 500"},
        {"<=", "(AmountPaid <= 500)", "O.AmountPaid <= 500"},
        {">", "(AmountPaid > 9000)", "O.AmountPaid > 9000"},
        {">=", "(AmountPaid >= 9000)", "O.AmountPaid >= 9000"},
        {"between, open", "(AmountPaid > 1000) And (AmountPaid < 1100)",
         "O.AmountPaid > 1000 AND O.AmountPaid < 1100"},
        {"between, closed", "(AmountPaid >= 1000) And (AmountPaid <= 1100)",
         "O.AmountPaid >= 1000 AND O.AmountPaid <= 1100"},
        {"IS NULL", "(Notes IS NULL) AND (AmountPaid > 8000)",
         "O.Notes IS NULL AND O.AmountPaid > 8000"},
        {"IS NOT NULL", "(Notes IS NOT NULL)", "O.Notes IS NOT NULL"},
        {"IN", "(City IN ( 'Cork' , 'São Paulo'))", "C.City IN ('Cork', 'São Paulo')"},
        {"LIKE with an apostrophe", "(Company LIKE 'O''%')", "C.Company LIKE 'O''%'"},
        {"NOT LIKE", "(Company NOT LIKE '%Cycles%')", "C.Company NOT LIKE '%Cycles%'"},
    };
    // Every criterion row keeps the ORDER BY, so the order of the rows is compared as well.
    for (const auto &criterion : criteria)
        QTest::addRow("criterion %s", criterion.name)
            << orders.arg(QString::fromUtf8(criterion.criterion))
            << plain.arg(QString::fromUtf8(criterion.plain)) << true;
    // The builder joins criteria to the links' conditions without parentheses,
    // so the database's precedence applies: (link AND NOT LIKE) OR amount.
    QTest::newRow("criteria joined by OR")
        << "SELECT\n\tO.'OrderNo' AS OrderNo,\n\tC.'CustNo' AS CustNo\nFROM\n\t{orders} O,\n"
           "\t{customers} C\nWHERE\n\t(O.'CustNo' = C.'CustNo') AND\n\t(C.'Company' NOT LIKE "
           "'%Cycles%') OR\n\t(O.'AmountPaid' > 9900)"
        << "SELECT O.OrderNo, C.CustNo FROM orders O, customers C WHERE O.CustNo = C.CustNo AND "
           "C.Company NOT LIKE '%Cycles%' OR O.AmountPaid > 9900"
        << false;
    // COUNT of the right-hand side's OrderNo gives 0 for customers without orders, so those
    // customers still appear with a count of 0.
    QTest::newRow("left outer join: customers without orders")
        << "SELECT\n\tC.'CustNo' AS CustNo,\n\tCOUNT (O.'OrderNo') AS COUNTOrderNo\nFROM\n"
           "\t{customers} C LEFT OUTER JOIN {orders} O\n\tON (C.'CustNo' = O.'CustNo')\n"
           "GROUP BY\n\tCustNo\nORDER BY\n\tCustNo ASC"
        << "SELECT C.CustNo, COUNT(O.OrderNo) FROM customers C LEFT JOIN orders O ON C.CustNo = "
           "O.CustNo GROUP BY C.CustNo ORDER BY C.CustNo"
        << true;
    // The plain form finds the same orders without a join: those whose CustNo matches no customer,
    // shown with a NULL company.
    QTest::newRow("right outer join: orders of unknown customers")
        << "SELECT\n\tO.'OrderNo' AS OrderNo,\n\tC.'Company' AS Company\nFROM\n"
           "\t{customers} C RIGHT OUTER JOIN {orders} O\n\tON (C.'CustNo' = O.'CustNo')\n"
           "WHERE\n\t(Company IS NULL)\nORDER BY\n\tOrderNo"
        << "SELECT O.OrderNo, NULL FROM orders O WHERE O.CustNo NOT IN (SELECT CustNo FROM "
           "customers) ORDER BY O.OrderNo"
        << true;
    // GROUP BY 1, 2, 8 and ORDER BY 2, 1 DESC refer by position to UPPERCountry, LOWERDescription
    // and ShortName. The builder's SUBSTRING is written as SUBSTR in the plain SQL.
    QTest::newRow("four tables, groups, functions of the Fields page")
        << "SELECT DISTINCT\n\tUPPER (V.'Country') AS UPPERCountry,\n\tLOWER (P.'Description') "
           "AS LOWERDescription,\n\tSUM (I.'Qty') AS SUMQty,\n\tAVG (P.'Cost') AS AVGCost,\n"
           "\tMIN (O.'SaleDate') AS MINSaleDate,\n\tMAX (O.'SaleDate') AS MAXSaleDate,\n"
           "\tCOUNT (I.'ItemNo') AS COUNTItemNo,\n\tTRIM (SUBSTRING (V.'VendorName', 1, 10)) AS "
           "ShortName\nFROM\n\t{items} I,\n\t{parts} P,\n\t{vendors} V,\n\t{orders} O\nWHERE\n"
           "\t(I.'PartNo' = P.'PartNo') AND\n\t(P.'VendorNo' = V.'VendorNo') AND\n"
           "\t(I.'OrderNo' = O.'OrderNo')\nGROUP BY\n\tUPPERCountry,\n\tLOWERDescription,\n"
           "\tShortName\nORDER BY\n\tLOWERDescription,\n\tUPPERCountry DESC"
        << "SELECT DISTINCT UPPER(V.Country), LOWER(P.Description), SUM(I.Qty), AVG(P.Cost), "
           "MIN(O.SaleDate), MAX(O.SaleDate), COUNT(I.ItemNo), TRIM(SUBSTR(V.VendorName, 1, 10)) "
           "FROM items I, parts P, vendors V, orders O WHERE I.PartNo = P.PartNo AND P.VendorNo = "
           "V.VendorNo AND I.OrderNo = O.OrderNo GROUP BY 1, 2, 8 ORDER BY 2, 1 DESC"
        << true;
}

void TestDemoQueries::builderStatements()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QFETCH(bool, ordered);
    QStringList want = expectedRows(expected);
    // An empty expectation is refused, so a criterion that matches no row can't pass by returning
    // nothing on both sides.
    QVERIFY(!want.isEmpty());
    // Without an ORDER BY the row order is not fixed, so both lists are sorted before they are
    // compared.
    if (!ordered)
        want.sort();
    // The same statement must give the same rows through both aliases.
    for (const char *alias : {"DEMO", "DEMOSQL"}) {
        QStringList rows = rowsOf(tablesOf(sql, QLatin1String(alias)));
        if (!ordered)
            rows.sort();
        QCOMPARE(rows, want);
    }
}

void TestDemoQueries::crossAliasJoin()
{
    // Orders from the Paradox file, customers from SQLite, employees from Paradox again.
    const QStringList rows =
        rowsOf("SELECT\n\tO.'OrderNo' AS OrderNo,\n\tC.'Company' AS Company,\n\tE.'LastName' AS "
               "LastName\nFROM\n\t':DEMO:orders.db' O,\n\t':DEMOSQL:customers' C,\n"
               "\t':DEMO:employees.db' E\nWHERE\n\t(O.'CustNo' = C.'CustNo') AND\n"
               "\t(O.'EmpNo' = E.'EmpNo')\nORDER BY\n\tOrderNo");
    // One statement takes tables from both aliases, and its result must equal the join done inside
    // the single database.
    QCOMPARE(rows, expectedRows("SELECT O.OrderNo, C.Company, E.LastName FROM orders O, "
                                "customers C, employees E WHERE O.CustNo = C.CustNo AND O.EmpNo = "
                                "E.EmpNo ORDER BY O.OrderNo"));
    // More than 1000 rows rules out a result that is empty or small and so would match too easily.
    QVERIFY(rows.size() > 1000);
}

void TestDemoQueries::pickerStatements_data()
{
    QTest::addColumn<QString>("sql"); // tables as {name}
    QTest::addColumn<QString>("expected");
    // The picker writes dates month first with slashes and timestamps with a 12-hour clock and
    // AM/PM, while the plain SQL holds the same moments as ISO text.
    QTest::newRow("a picked date in a date column")
        << "SELECT DISTINCT\n\tOrderNo\nFROM {orders} O\nWHERE (O.'SaleDate' = '01/05/2019')"
        << "SELECT OrderNo FROM orders WHERE SaleDate = '2019-01-05'";
    QTest::newRow("a picked timestamp")
        << "SELECT DISTINCT\n\tOrderNo\nFROM {orders} O\nWHERE (O.'ShipDate' = '01/03/2019 "
           "02:19:32 PM')"
        << "SELECT OrderNo FROM orders WHERE ShipDate = '2019-01-03 14:19:32'";
    QTest::newRow("picked dates in an IN list and a range")
        << "SELECT DISTINCT\n\tOrderNo\nFROM {orders} O\nWHERE (O.'SaleDate' IN ( '01/05/2019' "
           ", '01/09/2019')) OR (O.'SaleDate' > '12/30/2023')"
        << "SELECT OrderNo FROM orders WHERE SaleDate IN ('2019-01-05', '2019-01-09') OR "
           "SaleDate > '2023-12-30'";
    // With no WHERE clause, this checks the distinct values of one column.
    QTest::newRow("the distinct values of a column")
        << "SELECT DISTINCT\n\tCountry\nFROM {customers} C"
        << "SELECT DISTINCT Country FROM customers";
}

void TestDemoQueries::pickerStatements()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QStringList want = expectedRows(expected);
    QVERIFY(!want.isEmpty());
    // Picker statements carry no ORDER BY, so both sides are always sorted before they are
    // compared.
    want.sort();
    for (const char *alias : {"DEMO", "DEMOSQL"}) {
        QStringList rows = rowsOf(tablesOf(sql, QLatin1String(alias)));
        rows.sort();
        QCOMPARE(rows, want);
    }
}

QTEST_GUILESS_MAIN(TestDemoQueries)
#include "tst_demo_queries.moc"
