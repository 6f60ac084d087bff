/*
 * Tests how a TWrenQuery turns its six definition lists (tables, table links, columns, criteria,
 * groups and sorts) into SQL text, line by line. Each table-driven case fills a fresh query
 * through its define function, renders it with WriteSQL into a separate list and compares every
 * line. The named tests instead call BuildSQL, which writes into the query's own SQL() list and
 * sets DatabaseName from the first alias it checks. The alias kind decides the quoting: STANDARD
 * aliases get quoted file references and apostrophe-quoted columns, while MSACCESS aliases get
 * brackets. The last test shows that an unknown alias raises and leaves the SQL text empty.
 */
#include "RecordBuilders.h"
#include "core/Error.h"
#include "model/TWrenQuery.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>

// The aliases come from fixtures/aliases.ini: SALES is a STANDARD alias, SHOP
// an MSACCESS one. Any other alias name is unknown to the session.

namespace {

// Add takes a pointer and stores a copy of the bytes, so the temporary record built by the caller
// may be destroyed once this returns.
template <class R> void add(TWQList *list, const R &record)
{
    list->Add(&record);
}

// Renders through WriteSQL into a separate list, so the query's own SQL() text stays untouched and
// only the generated lines are compared.
QStringList writeSql(TWrenQuery &query)
{
    ObservableStringList lines;
    query.WriteSQL(lines);
    return lines.lines();
}

// One table-driven case: the row name, a function that fills a fresh query, and the exact lines
// expected, tabs and trailing commas included.
struct Case {
    const char *name;
    std::function<void(TWrenQuery &)> define;
    QStringList expected;
};

// The cases run in order through cases_data and cases, using the array index as the only test
// column.
const Case kCases[] = {
    {"one table, one column",
     [](TWrenQuery &q) {
         add(q.WQTables(), tableRec("SALES", "orders.db", "O"));
         add(q.WQFields(), fieldRec("O.'OrderNo'", "OrderNo"));
     },
     {"SELECT DISTINCT", "\tO.'OrderNo' AS OrderNo", "FROM", "\t':SALES:orders.db' O"}},
    {"empty column name and no DISTINCT",
     [](TWrenQuery &q) {
         // With duplicates allowed the header is plain SELECT, and a column with an empty name
         // gets no AS clause.
         q.SetDuplicate(false);
         add(q.WQTables(), tableRec("SALES", "orders.db", "O"));
         add(q.WQFields(), fieldRec("*", ""));
     },
     {"SELECT", "\t*", "FROM", "\t':SALES:orders.db' O"}},
    {"tables without columns",
     [](TWrenQuery &q) { add(q.WQTables(), tableRec("SALES", "orders.db", "O")); },
     {"SELECT DISTINCT", "FROM", "\t':SALES:orders.db' O"}},
    {"two tables without links",
     [](TWrenQuery &q) {
         add(q.WQTables(), tableRec("SALES", "orders.db", "O"));
         add(q.WQTables(), tableRec("SALES", "customer.db", "C"));
         add(q.WQFields(), fieldRec("*", ""));
     },
     {"SELECT DISTINCT", "\t*", "FROM", "\t':SALES:orders.db' O,", "\t':SALES:customer.db' C"}},
    {"first table is a join target",
     [](TWrenQuery &q) {
         add(q.WQTables(), tableRec("SALES", "orders.db", "O"));
         add(q.WQTables(), tableRec("SALES", "customer.db", "C"));
         // An outer link whose source is listed second moves that table to the front of the FROM
         // clause, so the join reads C RIGHT OUTER JOIN O.
         add(q.WQTableLinks(), linkRec(lkRightOuter, "C", "CustNo", "O", "CustNo"));
         add(q.WQFields(), fieldRec("C.'Company'", "Company"));
         add(q.WQFields(), fieldRec("O.'OrderNo'", "OrderNo"));
     },
     {"SELECT DISTINCT", "\tC.'Company' AS Company,", "\tO.'OrderNo' AS OrderNo", "FROM",
      "\t':SALES:customer.db' C RIGHT OUTER JOIN ':SALES:orders.db' O",
      "\tON (C.'CustNo' = O.'CustNo')"}},
    {"outer join, then two ordinary links",
     [](TWrenQuery &q) {
         add(q.WQTables(), tableRec("SALES", "customer.db", "C"));
         add(q.WQTables(), tableRec("SALES", "orders.db", "O"));
         add(q.WQTables(), tableRec("SALES", "items.db", "I"));
         add(q.WQTableLinks(), linkRec(lkLeftOuter, "C", "CustNo", "O", "CustNo"));
         add(q.WQTableLinks(), linkRec(lkGreaterEqual, "O", "OrderNo", "I", "OrderNo"));
         // Link type 200 is not a known type, yet the expected output writes it with the =
         // operator in the WHERE clause.
         add(q.WQTableLinks(), linkRec(200, "I", "Qty", "O", "Qty"));
     },
     {"SELECT DISTINCT", "FROM", "\t':SALES:customer.db' C LEFT OUTER JOIN ':SALES:orders.db' O",
      "\tON (C.'CustNo' = O.'CustNo'),", "\t':SALES:items.db' I", "WHERE",
      "\t(O.'OrderNo' >= I.'OrderNo') AND ", "\t(I.'Qty' = O.'Qty')"}},
    {"criteria without links, first conjunction ignored",
     [](TWrenQuery &q) {
         add(q.WQTables(), tableRec("SALES", "orders.db", "O"));
         // Each criterion's conjunction is written at the end of the line before it, so the first
         // one (cjOr here) never shows. For example, Y's cjAnd ends the X line with AND, and Z's
         // value 7 ends the Y line with OR.
         add(q.WQCriterias(), criteriaRec("X", coIn, "'a' , 'b'", "", cjOr));
         // IS NULL and IS NOT NULL ignore both values, and coBetweenEqual writes two comparisons
         // joined by a lowercase-style And.
         add(q.WQCriterias(), criteriaRec("Y", coIsNull, "1", "2", cjAnd));
         add(q.WQCriterias(), criteriaRec("Z", coIsNotNull, "1", "2", 7));
         add(q.WQCriterias(), criteriaRec("W", coBetweenEqual, "1", "9", cjAnd));
         add(q.WQCriterias(), criteriaRec("V", coNotLike, "'%x'", "", cjAnd));
     },
     {"SELECT DISTINCT", "FROM", "\t':SALES:orders.db' O", "WHERE", "\t(X IN ( 'a' , 'b')) AND",
      "\t(Y IS NULL) OR", "\t(Z IS NOT NULL) AND", "\t(W >= 1) And (W <= 9) AND",
      "\t(V NOT LIKE '%x')"}},
    {"comparison operators",
     [](TWrenQuery &q) {
         add(q.WQTables(), tableRec("SALES", "orders.db", "O"));
         // All five criteria share the default conjunction, so every line but the last ends in
         // AND.
         for (std::uint8_t op : {coEqual, coNotEqual, coLess, coLessEqual, coGreaterEqual})
             add(q.WQCriterias(), criteriaRec("A", op, "1"));
     },
     {"SELECT DISTINCT", "FROM", "\t':SALES:orders.db' O", "WHERE", "\t(A = 1) AND",
      "\t(A <> 1) AND", "\t(A < 1) AND", "\t(A <= 1) AND", "\t(A >= 1)"}},
    {"no operator: the condition typed whole into the first value",
     [](TWrenQuery &q) {
         add(q.WQTables(), tableRec("SALES", "orders.db", "O"));
         // With coNone the first value is written right after the column as the whole condition,
         // and the second value is dropped. Operator 14, which is not a known operator, is handled
         // the same way.
         add(q.WQCriterias(), criteriaRec("Qty", coNone, "BETWEEN 1 AND 5", "ignored"));
         add(q.WQCriterias(), criteriaRec("Qty", 14, "IS NOT NULL", "ignored"));
     },
     {"SELECT DISTINCT", "FROM", "\t':SALES:orders.db' O", "WHERE", "\t(Qty BETWEEN 1 AND 5) AND",
      "\t(Qty IS NOT NULL)"}},
    {"second outer link from one table: its target is written nowhere",
     [](TWrenQuery &q) {
         add(q.WQTables(), tableRec("SALES", "customer.db", "C"));
         add(q.WQTables(), tableRec("SALES", "orders.db", "O"));
         add(q.WQTables(), tableRec("SALES", "notes.db", "N"));
         add(q.WQTableLinks(), linkRec(lkLeftOuter, "C", "CustNo", "O", "CustNo"));
         // Both outer links start from C, but only the first becomes a join. The expected output
         // has no line for N at all, not even as a plain table.
         add(q.WQTableLinks(), linkRec(lkLeftOuter, "C", "CustNo", "N", "CustNo"));
     },
     {"SELECT DISTINCT", "FROM", "\t':SALES:customer.db' C LEFT OUTER JOIN ':SALES:orders.db' O",
      "\tON (C.'CustNo' = O.'CustNo')"}},
    {"outer link to a missing table adds no join",
     [](TWrenQuery &q) {
         add(q.WQTables(), tableRec("SALES", "customer.db", "C"));
         // The link names an alias that is not in the table list, so no join is written and C
         // stands alone.
         add(q.WQTableLinks(), linkRec(lkLeftOuter, "C", "CustNo", "GONE", "CustNo"));
     },
     {"SELECT DISTINCT", "FROM", "\t':SALES:customer.db' C"}},
    {"table files, no database name, sort directions",
     [](TWrenQuery &q) {
         // No session lookup happens: an unknown alias would raise.
         add(q.WQTables(), tableRec("C:\\DATA\\", "parts.dbf", "P"));
         // A database name that is not an alias is used as a path prefix joined straight to the
         // file name. An empty name leaves only a space before the table alias.
         add(q.WQTables(), tableRec("/srv/data/", "vendors.dbf", "V"));
         add(q.WQTables(), tableRec("", "loose", "L"));
         add(q.WQSorts(), sortRec(sdAscending, "A"));
         // A sort direction of 2 is neither ascending nor descending, so column B is written with
         // no direction word.
         add(q.WQSorts(), sortRec(2, "B"));
         // In a STANDARD query the group name is written as given, even when it names no column.
         add(q.WQGroups(), groupRec("A"));
     },
     {"SELECT DISTINCT", "FROM", "\t'C:\\DATA\\parts.dbf' P,", "\t'/srv/data/vendors.dbf' V,",
      "\t L", "GROUP BY", "\tA", "ORDER BY", "\tA ASC,", "\tB"}},
    {"apostrophes inside table references are doubled",
     [](TWrenQuery &q) {
         add(q.WQTables(), tableRec("/home/o'brien/", "t.db", "T"));
         add(q.WQTables(), tableRec("SALES", "o'clock.db", "O"));
     },
     {"SELECT DISTINCT", "FROM", "\t'/home/o''brien/t.db' T,", "\t':SALES:o''clock.db' O"}},
    {"no tables: every column, nothing else",
     [](TWrenQuery &q) {
         // Without tables only the SELECT part is written, so the criterion and the sort are
         // dropped.
         add(q.WQFields(), fieldRec("1", "One"));
         add(q.WQFields(), fieldRec("2", "Two"));
         add(q.WQCriterias(), criteriaRec("One", coEqual, "1"));
         add(q.WQSorts(), sortRec(sdAscending, "One"));
     },
     {"SELECT DISTINCT", "\t1 AS One,", "\t2 AS Two"}},
    {"nothing at all", [](TWrenQuery &) {}, {"SELECT DISTINCT"}},
    {"Access mode: files keep the path form, other aliases use brackets",
     [](TWrenQuery &q) {
         // SHOP is an MSACCESS alias, so column references switch from quotes to brackets. A
         // STANDARD alias in the same query is written as a bracketed file name, and a path keeps
         // its quoted form.
         q.SetDuplicate(false);
         add(q.WQTables(), tableRec("/data/", "parts.dbf", "P"));
         add(q.WQTables(), tableRec("SALES", "orders.db", "O"));
         add(q.WQTables(), tableRec("SHOP", "Orders", "S"));
         add(q.WQTableLinks(), linkRec(lkNotEqual, "P", "PartNo", "S", "PartNo"));
         add(q.WQFields(), fieldRec("UPPER (P.'Name')", "UPPERName"));
         add(q.WQFields(), fieldRec("COUNT (*)", "N"));
         // In Access mode, a group or sort that names a column alias is replaced by that column's
         // expression. NotAColumn matches no column and is written unchanged.
         add(q.WQGroups(), groupRec("UPPERName"));
         add(q.WQGroups(), groupRec("NotAColumn"));
         add(q.WQSorts(), sortRec(sdDescending, "N"));
     },
     {"SELECT", "\tUPPER (P.[Name]) AS UPPERName,", "\tCOUNT (*) AS N", "FROM",
      "\t'/data/parts.dbf' P,", "\t[orders.db] O,", "\t[Orders] S", "WHERE",
      "\t(P.[PartNo] <> S.[PartNo])", "GROUP BY", "\tUPPER (P.[Name]),", "\tNotAColumn", "ORDER BY",
      "\tCOUNT (*) DESC"}},
};

} // namespace

class TestSqlBuilder : public QObject {
    Q_OBJECT

private slots:
    // All six lists are filled under a STANDARD alias. Groups and sorts stay as column names, and
    // an equal link becomes the first WHERE condition, ahead of the criteria.
    void workedExample1()
    {
        TWrenQuery q;
        add(q.WQTables(), tableRec("SALES", "orders.db", "O"));
        add(q.WQTables(), tableRec("SALES", "customer.db", "C"));
        add(q.WQTableLinks(), linkRec(lkEqual, "O", "CustNo", "C", "CustNo"));
        add(q.WQFields(), fieldRec("O.'OrderNo'", "OrderNo"));
        add(q.WQFields(), fieldRec("C.'Company'", "Company"));
        add(q.WQFields(), fieldRec("SUM (O.'Amount')", "SUMAmount"));
        add(q.WQCriterias(), criteriaRec("Company", coLike, "'A%'"));
        add(q.WQCriterias(), criteriaRec("OrderNo", coBetween, "100", "200", cjOr));
        add(q.WQGroups(), groupRec("OrderNo"));
        add(q.WQGroups(), groupRec("Company"));
        add(q.WQSorts(), sortRec(sdDescending, "Company"));

        // BuildSQL writes the result into the query's own SQL() list rather than into a caller's
        // list.
        q.BuildSQL();
        const QStringList expected = {
            "SELECT DISTINCT",
            "\tO.'OrderNo' AS OrderNo,",
            "\tC.'Company' AS Company,",
            "\tSUM (O.'Amount') AS SUMAmount",
            "FROM",
            "\t':SALES:orders.db' O,",
            "\t':SALES:customer.db' C",
            "WHERE",
            "\t(O.'CustNo' = C.'CustNo') AND",
            "\t(Company LIKE 'A%') OR",
            "\t(OrderNo > 100) And (OrderNo < 200)",
            "GROUP BY",
            "\tOrderNo,",
            "\tCompany",
            "ORDER BY",
            "\tCompany DESC",
        };
        QCOMPARE(q.SQL()->lines(), expected);
        // A STANDARD alias leaves DatabaseName empty.
        QCOMPARE(q.DatabaseName(), QString());
    }

    // Under the MSACCESS alias SHOP, quotes become brackets. Group and sort names are replaced by
    // the column expression they alias, so CompanyName becomes C.[CompanyName].
    void workedExample2()
    {
        TWrenQuery q;
        q.SetDuplicate(false);
        add(q.WQTables(), tableRec("SHOP", "Orders", "O"));
        add(q.WQTables(), tableRec("SHOP", "Customers", "C"));
        add(q.WQTableLinks(), linkRec(lkLeftOuter, "C", "CustomerID", "O", "CustomerID"));
        add(q.WQFields(), fieldRec("C.'CompanyName'", "CompanyName"));
        add(q.WQFields(), fieldRec("COUNT (O.'OrderID')", "COUNTOrderID"));
        add(q.WQGroups(), groupRec("CompanyName"));
        add(q.WQSorts(), sortRec(sdAscending, "CompanyName"));

        q.BuildSQL();
        const QStringList expected = {
            "SELECT",
            "\tC.[CompanyName] AS CompanyName,",
            "\tCOUNT (O.[OrderID]) AS COUNTOrderID",
            "FROM",
            "\t[Customers] C LEFT OUTER JOIN [Orders] O",
            "\tON (C.[CustomerID] = O.[CustomerID])",
            "GROUP BY",
            "\tC.[CompanyName]",
            "ORDER BY",
            "\tC.[CompanyName] ASC",
        };
        QCOMPARE(q.SQL()->lines(), expected);
        // BuildSQL stores the Access alias as the database name.
        QCOMPARE(q.DatabaseName(), QStringLiteral("SHOP"));
    }

    void cases_data()
    {
        QTest::addColumn<int>("index");
        // Each row carries only the case's index; the case's name serves as the row tag.
        for (int i = 0; i < int(std::size(kCases)); ++i)
            QTest::newRow(kCases[i].name) << i;
    }

    void cases()
    {
        QFETCH(int, index);
        TWrenQuery q;
        // Each case starts from a new default query, so the header is SELECT DISTINCT unless
        // define turns duplicates off.
        kCases[index].define(q);
        QCOMPARE(writeSql(q), kCases[index].expected);
    }

    // The old line must be replaced as a whole: the changed signal fires once for the whole
    // rebuild, and the four new lines are SELECT DISTINCT, the star column, FROM and the one
    // table.
    void oneChangePerBuild()
    {
        TWrenQuery q;
        add(q.WQTables(), tableRec("SALES", "orders.db", "O"));
        add(q.WQFields(), fieldRec("*", ""));
        q.SQL()->Add("old");
        QSignalSpy spy(q.SQL(), &ObservableStringList::changed);
        q.BuildSQL();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(q.SQL()->Count(), 4);
    }

    void unknownAliasLeavesNoText()
    {
        TWrenQuery q;
        q.SetDatabaseName("BEFORE");
        add(q.WQTables(), tableRec("SHOP", "Orders", "O"));
        add(q.WQTables(), tableRec("NOPE", "t", "T"));
        q.SQL()->Add("old");
        QSignalSpy spy(q.SQL(), &ObservableStringList::changed);
        // SHOP is asked first and is Access: the search stops before NOPE.
        q.BuildSQL();
        QCOMPARE(q.DatabaseName(), QStringLiteral("SHOP"));

        q.SetDatabaseName("BEFORE");
        // Moving NOPE to the front makes it the first alias looked up, so the lookup raises before
        // SHOP is reached.
        q.WQTables()->Move(1, 0);
        spy.clear();
        try {
            q.BuildSQL();
            QFAIL("an unknown alias should raise");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.message(), QStringLiteral("Invalid alias name NOPE"));
        }
        // After the raise the old text is gone and the list is empty, with a single changed signal
        // for the clearing. DatabaseName keeps the value it was given before the build.
        QCOMPARE(q.SQL()->Count(), 0);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(q.DatabaseName(), QStringLiteral("BEFORE"));
    }
};

QTEST_GUILESS_MAIN(TestSqlBuilder)
#include "tst_SqlBuilder.moc"
