/*
 * Tests TWrenQuery's defaults, its Assign and ClearDefinition rules, and the name lookups it
 * installs on its lists. The tests also cover two text helpers, RemoveChars and VersionToInt. The
 * query owns six definition lists, each with a fixed record size, plus an OpenTables list. The
 * definition lists are what Assign copies and what ClearDefinition empties; the SQL text, database
 * name, file version and open tables are left alone. The find handlers match a record's name
 * exactly and with letter case, and they return the first match.
 */
#include "RecordBuilders.h"
#include "core/Error.h"
#include "model/TWrenQuery.h"
#include "model/TextHelpers.h"

#include <QTest>

class TestTWrenQuery : public QObject {
    Q_OBJECT

private slots:
    void newComponent()
    {
        TWrenQuery query;
        // A new query has file version 10, allows duplicates, and has all six lists empty with the
        // record sizes checked below.
        QCOMPARE(query.FileVersion(), 10);
        QVERIFY(query.Duplicate());
        const QList<QPair<TWQList *, int>> lists = {
            {query.WQTables(), 358},    {query.WQTableLinks(), 205}, {query.WQFields(), 307},
            {query.WQCriterias(), 565}, {query.WQGroups(), 51},      {query.WQSorts(), 52},
        };
        for (const auto &[list, size] : lists) {
            QCOMPARE(list->Count(), 0);
            QCOMPARE(list->Size(), size);
        }
        // OpenTables uses the size of its own record type, not a fixed number.
        QCOMPARE(query.OpenTables()->Size(), int(sizeof(TWQOpenTableRec)));
    }

    void assignCopiesDuplicateAndTheSixListsOnly()
    {
        TWrenQuery source;
        const auto orders = tableRec("SALES", "orders.db", "O");
        const auto customers = tableRec("SALES", "customer.db", "C");
        source.WQTables()->Add(&orders);
        source.WQTables()->Add(&customers);
        const auto sort = sortRec(sdDescending, "Company");
        source.WQSorts()->Add(&sort);
        source.SetDuplicate(false);
        source.SetFileVersion(9);
        source.SetDatabaseName("SHOP");
        source.SQL()->Add("SELECT 1");
        TWQOpenTableRec open{};
        source.OpenTables()->Add(&open);

        TWrenQuery target;
        target.SQL()->Add("old text");
        TWQList *tables = target.WQTables();
        // Assign copies only Duplicate and the six definition lists, into the target's existing
        // list objects. The SQL text, database name, file version and open tables all stay as the
        // target had them.
        target.Assign(&source);

        QVERIFY(!target.Duplicate());
        QCOMPARE(target.WQTables(), tables); // the same list object, new content
        QCOMPARE(target.WQTables()->Count(), 2);
        QCOMPARE(target.WQTables()->Item<TWQTableRec>(1)->Alias.text(), QStringLiteral("C"));
        QCOMPARE(target.WQSorts()->Count(), 1);
        QCOMPARE(target.SQL()->lines(), QStringList{"old text"});
        QCOMPARE(target.DatabaseName(), QString());
        QCOMPARE(target.FileVersion(), 10);
        QCOMPARE(target.OpenTables()->Count(), 0);

        // The copied records are separate bytes, so changing the source afterwards leaves the
        // target's alias as O.
        source.WQTables()->Item<TWQTableRec>(0)->Alias.assign("X");
        QCOMPARE(target.WQTables()->Item<TWQTableRec>(0)->Alias.text(), QStringLiteral("O"));

        QObject other;
        // A source that is not a TWrenQuery changes nothing.
        target.Assign(&other);
        QCOMPARE(target.WQTables()->Count(), 2);
        QVERIFY(!target.Duplicate());
    }

    void findHandlers()
    {
        TWrenQuery query;
        const auto t1 = tableRec("SALES", "orders.db", "Orders");
        query.WQTables()->Add(&t1);
        const auto f1 = fieldRec("O.'A'", "Name");
        const auto f2 = fieldRec("O.'B'", "Name");
        query.WQFields()->Add(&f1);
        query.WQFields()->Add(&f2);
        const auto g = groupRec("Name");
        query.WQGroups()->Add(&g);
        query.WQGroups()->Add(&g);
        const auto c = criteriaRec("Name", coEqual, "1");
        query.WQCriterias()->Add(&c);
        const auto s = sortRec(sdAscending, "Name");
        query.WQSorts()->Add(&s);
        TWQOpenTableRec open{};
        open.Alias.assign("Orders");
        query.OpenTables()->Add(&open);

        QCOMPARE(query.WQTables()->Find("Orders"), 0);
        // Matching is exact and case-sensitive: "orders" and "Nam" both miss.
        QCOMPARE(query.WQTables()->Find("orders"), -1); // letter case counts
        QCOMPARE(query.WQTables()->FindPt("Orders"), query.WQTables()->Get(0));
        QVERIFY(!query.WQTables()->FindPt("ORDERS"));
        // With two records of the same name, the lower index wins.
        QCOMPARE(query.WQFields()->Find("Name"), 0); // the first of two equal names
        QCOMPARE(query.WQFields()->FindPt("Name"), query.WQFields()->Get(0));
        QCOMPARE(query.WQCriterias()->Find("Name"), 0);
        QCOMPARE(query.WQGroups()->Find("Name"), 0);
        QCOMPARE(query.WQSorts()->Find("Name"), 0);
        QCOMPARE(query.WQSorts()->Find("Nam"), -1);
        // The table-link list has no name lookup, so it answers -1 for any name.
        QCOMPARE(query.WQTableLinks()->Find("Orders"), -1);
        QCOMPARE(query.OpenTables()->Find("Orders"), 0);
        QCOMPARE(query.OpenTables()->FindItem<TWQOpenTableRec>("Orders"),
                 query.OpenTables()->Item<TWQOpenTableRec>(0));

        // A handler searches the component's own list, whichever list asks.
        int index = -1;
        // The handler searches the query's table list even though the fields list is passed as the
        // sender, and a null sender works too.
        query.FindTable(query.WQFields(), "Orders", index);
        QCOMPARE(index, 0);
        void *pt = nullptr;
        query.FindFieldPt(nullptr, "missing", pt);
        QVERIFY(!pt);
    }

    void clearDefinitionKeepsTheRest()
    {
        TWrenQuery query;
        const auto t = tableRec("SALES", "orders.db", "O");
        query.WQTables()->Add(&t);
        const auto g = groupRec("X");
        query.WQGroups()->Add(&g);
        TWQOpenTableRec open{};
        query.OpenTables()->Add(&open);
        query.SetDuplicate(false);
        query.SetFileVersion(9);
        // Only the six definition lists are emptied; open tables, Duplicate and FileVersion keep
        // their values.
        query.ClearDefinition();
        QCOMPARE(query.WQTables()->Count(), 0);
        QCOMPARE(query.WQGroups()->Count(), 0);
        QCOMPARE(query.OpenTables()->Count(), 1);
        QVERIFY(!query.Duplicate());
        QCOMPARE(query.FileVersion(), 9);
    }

    void removeChars_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("chars");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blanks and points") << "a. b..c d ."
                                           << " ."
                                           << "abcd";
        QTest::newRow("empty set") << "a.b"
                                   << ""
                                   << "a.b";
        QTest::newRow("adjacent removals") << "((x))"
                                           << "()"
                                           << "x";
        // Removal works on whole code points, so a character outside the BMP is removed as one
        // unit and a different one next to it stays.
        QTest::newRow("outside the BMP") << "a\U0001F600b\U0001F601"
                                         << "\U0001F600"
                                         << "ab\U0001F601";
    }

    void removeChars()
    {
        QFETCH(QString, text);
        QFETCH(QString, chars);
        QFETCH(QString, expected);
        QCOMPARE(RemoveChars(text, chars), expected);
    }

    void versionToInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("error");
        // The points are removed and the digits read as an integer, so "01.0" becomes "010", which
        // is 10.
        QTest::newRow("01.0") << "01.0" << 10 << QString();
        QTest::newRow("00.9") << "00.9" << 9 << QString();
        QTest::newRow("010") << "010" << 10 << QString();
        // The error quotes the text after the points are removed, so "...." reports an empty
        // string.
        QTest::newRow("letters") << "ab.c" << 0 << "'abc' is not a valid integer value";
        QTest::newRow("points only") << "...." << 0 << "'' is not a valid integer value";
    }

    void versionToInt()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QFETCH(QString, error);
        try {
            QCOMPARE(VersionToInt(text), expected);
            QVERIFY(error.isEmpty());
        } catch (const ConvertError &e) {
            QCOMPARE(e.message(), error);
        }
    }
};

QTEST_GUILESS_MAIN(TestTWrenQuery)
#include "tst_TWrenQuery.moc"
