/*
 * Runs the local query engine end to end over fixtures built once in initTestCase. These are a
 * DbfWriter file, a ParadoxWriter file and a CSV in one folder, an SQLite database, a damaged DBF
 * and a truncated copy of a shared MSACCESS file, all reached through aliases set on the global
 * Session. The data-driven slots open a TQuery or TTable and compare rows as rendered by rowsOf,
 * field types, table-name lists or exact error messages; other slots count
 * Session().tableRowsRead() to check lazy fetching and single-pass joins. Aliases persist between
 * slots, and QtTest runs slots in declaration order. So errors and moreDatabasesThanAttachments
 * replace the alias list only after the slots that need DATES and ASSETS, and builtInDemoAliases,
 * which reloads aliases from the environment, comes last.
 */
#include "core/Error.h"
#include "db/TQuery.h"
#include "db/TSession.h"
#include "db/TTable.h"
#include "db/files/DbfWriter.h"
#include "db/files/ParadoxWriter.h"

#include <QCryptographicHash>
#include <QtTest>
#include <sqlite3.h>

// The local engine over fixtures of every driver: table files written here,
// an SQLite database made here, and the shared Access files.
class TestLocalEngine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void queries_data();
    void queries();
    void fieldTypes();
    void tableNames_data();
    void tableNames();
    void tables_data();
    void tables();
    void refusedStatements_data();
    void refusedStatements();
    void errors_data();
    void errors();
    void readsLazily();
    void joinReadsEachFileOnce();
    void uniDirectional();
    void datasetsOpenTogether();
    void moreDatabasesThanAttachments();
    void builtInDemoAliases();

private:
    // Every fixture lives under the temporary directory, so paths in expected messages are built
    // with this too.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QByteArray checksum() const;

    // A QTemporaryDir removes itself and all fixtures when the test object is destroyed.
    QTemporaryDir m_dir;
};

namespace {

// The macro supplies the shared test-data folder; the trailing slash lets file names be appended
// directly.
const QString kAccess = QStringLiteral(WREN_SHARED_TESTDATA "/access/");

// Rows of an open dataset, values as AsString gives them joined by "|".
QStringList rowsOf(TDataSet &dataSet)
{
    QStringList rows;
    // Starts from First, so whatever position the caller left is discarded; the dataset ends at
    // Eof.
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        QStringList values;
        for (int i = 0; i < dataSet.FieldCount(); ++i)
            values.append(dataSet.Fields(i)->IsNull() ? QStringLiteral("NULL")
                                                      : dataSet.Fields(i)->AsString());
        rows.append(values.join(QLatin1Char('|')));
    }
    return rows;
}

void execSqlite(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    // On failure the message passed to QFAIL is SQLite's own error text.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        QFAIL(error);
}

// Returns the message of an Error thrown by the action, or the marker '(no error)' when it
// completes. Exceptions of other types propagate.
QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

// An empty database means every table must name its own alias or file path.
QString queryError(const QString &sql, const QString &database = {})
{
    return errorOf([&] {
        TQuery query;
        query.SQL()->SetText(sql);
        query.SetDatabaseName(database);
        query.Open();
    });
}

} // namespace

void TestLocalEngine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The std folder is the STANDARD alias STD, so its table files appear in table listings
    // together.
    QDir(m_dir.path()).mkdir(QStringLiteral("std"));
    {
        // The people rows cover a null score, a null date, a leap day, an apostrophe and non-ASCII
        // text. The inner braces end each writer's lifetime, so its destructor runs before
        // anything else opens the file.
        DbfWriter people(
            path("std/people.dbf"),
            {{"NAME", 'C', 20}, {"BORN", 'D'}, {"SCORE", 'N', 6, 1}, {"TOWN", 'C', 20}});
        people.append({QStringLiteral("Ann"), QDate(1999, 12, 31), 7.5, QStringLiteral("Oslo")});
        people.append(
            {QStringLiteral("O'Brien"), QDate(1980, 2, 29), QVariant(), QStringLiteral("Cork")});
        people.append({QStringLiteral("Zoë"), QVariant(), 9.0, QStringLiteral("Nowhere")});
    }
    {
        // The third visit has no timestamp or time; the Paradox query filters it out with IS NOT
        // NULL.
        ParadoxWriter visits(path("std/visits.db"), {{"Name", ftString, 20},
                                                     {"Day", ftDate, 0},
                                                     {"At", ftDateTime, 0},
                                                     {"Length", ftTime, 0}});
        visits.append({QStringLiteral("Ann"), QDate(1999, 12, 31),
                       QDateTime(QDate(1999, 12, 31), QTime(22, 15), Qt::UTC), QTime(1, 30)});
        visits.append({QStringLiteral("Ann"), QDate(2000, 1, 2),
                       QDateTime(QDate(2000, 1, 2), QTime(8, 0), Qt::UTC), QTime(0, 45)});
        visits.append({QStringLiteral("O'Brien"), QDate(2000, 1, 2), QVariant(), QVariant()});
    }
    {
        QFile cities(path("std/cities.csv"));
        QVERIFY(cities.open(QIODevice::WriteOnly));
        // The header line names the fields, so the file holds two rows. Founded is ISO text, and
        // sorting it as text puts 0915 before 1048.
        cities.write("Town,Country,Founded\nOslo,Norway,1048-01-01\nCork,Ireland,0915-01-01\n");
    }
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path("shop.sqlite").toUtf8().constData(), &db), SQLITE_OK);
    // Cork's mayor is NULL, and area decides the 'area > 200' filter: 454 and 1285 pass, 187 does
    // not.
    execSqlite(db,
               "CREATE TABLE towns (name TEXT, founded DATE, mayor VARCHAR(20), area REAL);"
               "INSERT INTO towns VALUES ('Oslo', '1048-01-01', 'Marianne', 454.0),"
               " ('Cork', '0915-01-01', NULL, 187.0), ('Rome', '0753-04-21', 'Roberto', 1285.0);");
    sqlite3_close(db);
    QFile damaged(path("std/damaged.dbf"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // Forty bytes of 0x7f; the damaged-table error names this first byte as the version byte.
    damaged.write(QByteArray(40, '\x7f'));
    damaged.close();
    QFile nwind(kAccess + "nwind.mdb");
    QVERIFY(nwind.open(QIODevice::ReadOnly));
    QFile truncated(path("truncated.mdb"));
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    // Copies only the first 4096 bytes of the shared database, which gives the reader a file it
    // must reject.
    truncated.write(nwind.read(4096));
    truncated.close();

    // PG names a driver the engine refuses, and NOWHERE points at a file that is never created.
    // Both are kept for the errors slot.
    Session().setAliases({
        {"STD", "STANDARD", {{"Path", path("std")}}},
        {"SHOP", "SQLITE", {{"Path", path("shop.sqlite")}}},
        {"NWIND", "MSACCESS", {{"Path", kAccess + "nwind.mdb"}}},
        {"DATES", "MSACCESS", {{"Path", kAccess + "DateTestDatabase.mdb"}}},
        {"ASSETS", "MSACCESS", {{"Path", kAccess + "ASampleDatabase.accdb"}}},
        {"PG", "POSTGRESQL", {{"Service", "x"}}},
        {"NOWHERE", "SQLITE", {{"Path", path("missing.sqlite")}}},
    });
}

// SHA-1 over four fixture files in a fixed order; a file that fails to open adds nothing.
// refusedStatements compares it before and after, showing that a refused statement wrote nothing.
QByteArray TestLocalEngine::checksum() const
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const char *name : {"std/people.dbf", "std/visits.db", "std/cities.csv", "shop.sqlite"}) {
        QFile file(path(QLatin1String(name)));
        if (file.open(QIODevice::ReadOnly))
            hash.addData(file.readAll());
    }
    return hash.result();
}

void TestLocalEngine::queries_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QStringList>("rows");

    // ORDER BY sorts 'Zoë' after the ASCII names. The score 9.0 renders as 9, and the null score
    // and null date as NULL.
    QTest::newRow("dBase table")
        << "SELECT P.'NAME', P.'BORN', P.'SCORE' FROM ':STD:people.dbf' P ORDER BY P.NAME"
        << "" << QStringList{"Ann|1999-12-31|7.5", "O'Brien|1980-02-29|NULL", "Zoë|NULL|9"};
    QTest::newRow("Paradox table")
        << "SELECT V.Name, V.Day, V.At, V.Length FROM ':STD:visits.db' V WHERE V.Length IS NOT NULL"
        << ""
        << QStringList{"Ann|1999-12-31|1999-12-31 22:15:00|01:30:00",
                       "Ann|2000-01-02|2000-01-02 08:00:00|00:45:00"};
    // The CSV has no alias, so its file name without extension (cities) qualifies Town. ORDER BY 2
    // sorts by the Founded text.
    QTest::newRow("CSV file by its path, a table without alias")
        << "SELECT cities.Town, Founded FROM '" + path("std/cities.csv") + "' ORDER BY 2"
        << "" << QStringList{"Cork|0915-01-01", "Oslo|1048-01-01"};
    // Quoted, bracketed and bare column names after the alias all reach the same SQLite columns.
    // Cork drops out with area 187.
    QTest::newRow("SQLite table") << "SELECT T.'name', T.[founded], T.mayor FROM ':SHOP:towns' T "
                                     "WHERE T.area > 200 ORDER BY 1"
                                  << ""
                                  << QStringList{"Oslo|1048-01-01|Marianne",
                                                 "Rome|0753-04-21|Roberto"};
    // Joins three drivers in one statement. Zoë's town has no city row, so only two people remain.
    QTest::newRow("a file, a dBase table and an SQLite table joined")
        << "SELECT\n\tP.'NAME' AS Name,\n\tC.'Country' AS Country,\n\tT.'mayor' AS Mayor\nFROM\n"
           "\t':STD:people.dbf' P,\n\t'" +
               path("std/cities.csv") +
               "' C,\n\t':SHOP:towns' T\n"
               "WHERE\n\t(P.'TOWN' = C.'Town') AND\n\t(C.'Town' = T.'name')\nORDER BY\n\tName"
        << "" << QStringList{"Ann|Norway|Marianne", "O'Brien|Ireland|NULL"};
    // The outer join keeps Zoë with a NULL area; the area 187.0 renders as 187.
    QTest::newRow("left outer join")
        << "SELECT\n\tP.'NAME' AS Name,\n\tT.'area' AS Area\nFROM\n\t':STD:people.dbf' P "
           "LEFT OUTER JOIN ':SHOP:towns' T\n\tON (P.'TOWN' = T.'name')\nORDER BY\n\tName DESC"
        << "" << QStringList{"Zoë|NULL", "O'Brien|187", "Ann|454"};
    // Rome has no person, so the right side keeps it with a NULL name.
    QTest::newRow("right outer join")
        << "SELECT\n\tT.'name' AS Town,\n\tP.'NAME' AS Name\nFROM\n\t':STD:people.dbf' P "
           "RIGHT OUTER JOIN ':SHOP:towns' T\n\tON (P.'TOWN' = T.'name')\nORDER BY\n\tTown"
        << "" << QStringList{"Cork|O'Brien", "Oslo|Ann", "Rome|NULL"};
    // GROUP BY uses the output name Name, which the rewriter replaces with V."Name". Ann has two
    // visits, the earliest 1999-12-31.
    QTest::newRow("groups over a table file")
        << "SELECT\n\tV.'Name' AS Name,\n\tCOUNT (V.'Day') AS COUNTDay,\n\tMIN (V.'Day') AS "
           "MINDay\nFROM\n\t':STD:visits.db' V\nGROUP BY\n\tName\nORDER BY\n\tName"
        << "" << QStringList{"Ann|2|1999-12-31", "O'Brien|1|2000-01-02"};
    // With STD as the query's database, bracketed names resolve inside it. SCORE > 8 keeps only
    // 9.0, since the null score fails the comparison.
    QTest::newRow("tables of the query's own database")
        << "SELECT [NAME] FROM [people.dbf] WHERE SCORE > 8"
        << "STD" << QStringList{"Zoë"};
    // A folder path with a trailing slash works as a database. '[cities.csv]X' has no space before
    // its alias.
    QTest::newRow("a folder as the query's database")
        << "SELECT X.Town FROM [cities.csv]X WHERE X.Country LIKE 'I%'" << path("std") + "/"
        << QStringList{"Cork"};

    // A date as the value picker writes it finds its rows in every driver.
    QTest::newRow("picked date, dBase")
        << "SELECT P.NAME FROM ':STD:people.dbf' P WHERE (P.'BORN' = '12/31/1999')"
        << "" << QStringList{"Ann"};
    // The IN list matches only the 1999-12-31 visit. The 10:15 PM literal must equal the UTC
    // timestamp 22:15, and the time 01:30 exceeds 01:00.
    QTest::newRow("picked dates, Paradox date, timestamp and time")
        << "SELECT V.Name FROM ':STD:visits.db' V WHERE (V.Day IN ( '12/31/1999' , '01/01/2000')) "
           "AND (V.At = '12/31/1999 10:15:00 PM') AND (V.Length > '01:00:00 AM')"
        << "" << QStringList{"Ann"};
    // Year bounds below 1000 keep their leading zero after conversion, so text comparison in
    // SQLite keeps only 0915.
    QTest::newRow("picked date, SQLite")
        << "SELECT T.name FROM ':SHOP:towns' T WHERE (T.founded >= '01/01/0900') And "
           "(T.founded < '12/31/1000')"
        << "" << QStringList{"Cork"};
    QTest::newRow("picked date, CSV")
        << "SELECT C.Town FROM ':STD:cities.csv' C WHERE (C.Founded <> '01/01/1048')"
        << "" << QStringList{"Cork"};
    // OrderDate is a timestamp, so the picked date is compared as midnight of that day.
    QTest::newRow("picked date, Access timestamp")
        << "SELECT COUNT(*) FROM [Orders]O WHERE O.[OrderDate] = '08/04/1994'"
        << "NWIND" << QStringList{"1"};

    QTest::newRow("Access, as written by hand")
        << "select CompanyName from Customers WHERE City = 'Helsinki'"
        << "NWIND" << QStringList{"Wilman Kala"};
    QTest::newRow("Access, non-ASCII LIKE")
        << "SELECT C.[CompanyName] FROM [Customers]C WHERE C.[CompanyName] LIKE 'Océ%'"
        << "NWIND" << QStringList{"Océano Atlántico Ltda."};
    QTest::newRow("Access, outer join and groups as the builder writes them")
        << "SELECT\n\tC.[CompanyName] AS CompanyName,\n\tCOUNT (O.[OrderID]) AS COUNTOrderID\n"
           "FROM\n\t[Customers] C LEFT OUTER JOIN [Orders] O\n\tON (C.[CustomerID] = "
           "O.[CustomerID])\nWHERE\n\t(C.[Country] = 'Finland')\nGROUP BY\n\tC.[CompanyName]\n"
           "ORDER BY\n\tC.[CompanyName] ASC"
        << "NWIND" << QStringList{"Wartian Herkku|15", "Wilman Kala|7"};
    // IS NULL on an empty short text gives 0, so empty text is not null. The dates before 1900
    // still render in full.
    QTest::newRow("Access, NULL and empty text, memo, dates before 1900")
        << "SELECT IDCol, DateCol, LongTextCol, ShortTextCol IS NULL FROM DateTest WHERE IDCol IN "
           "(3, 5)"
        << "DATES"
        << QStringList{"3|1899-01-01 00:00:00|Pre-1900 years|0",
                       "5|2021-12-02 00:00:00|Escaped new line \\r\\n in field|0"};
    QTest::newRow("Access 2007 file")
        << "SELECT [Asset No], Cost FROM [Asset Items] WHERE [Asset No] = '30050'"
        << "ASSETS" << QStringList{"30050|1995.5"};
    // An MSACCESS table and an SQLite table are joined in one statement through their ':ALIAS:'
    // references.
    QTest::newRow("Access table joined with an SQLite table")
        << "SELECT C.CustomerID, T.name, T.area FROM ':NWIND:Customers' C JOIN ':SHOP:towns' T "
           "ON T.name = C.City"
        << "" << QStringList{"HUNGO|Cork|187"};
}

void TestLocalEngine::queries()
{
    QFETCH(QString, sql);
    QFETCH(QString, database);
    QFETCH(QStringList, rows);
    // The query's database is set after its text; an empty one leaves each table to name its own
    // alias or path.
    TQuery query;
    query.SQL()->SetText(sql);
    query.SetDatabaseName(database);
    DataSetOpenGuard open(query);
    QCOMPARE(rowsOf(query), rows);
}

void TestLocalEngine::fieldTypes()
{
    TQuery query;
    // Without GROUP BY, the aggregates reduce the three-table product to one row, so Fields gives
    // that row's values.
    query.SQL()->SetText("SELECT V.Day, V.At, V.Length, P.SCORE, P.NAME, T.founded, T.area, "
                         "MIN(V.Day), COUNT(*), SUM(T.area) FROM ':STD:visits.db' V, "
                         "':STD:people.dbf' P, ':SHOP:towns' T");
    DataSetOpenGuard open(query);
    QList<TFieldType> types;
    for (int i = 0; i < query.FieldCount(); ++i)
        types.append(query.Fields(i)->DataType());
    // SCORE (numeric with one decimal) and the REAL area come out as float. The SQLite column
    // declared DATE comes out as a date. MIN of a date keeps the date type, COUNT is integer and
    // SUM is float.
    const QList<TFieldType> expected = {ftDate, ftDateTime, ftTime, ftFloat,   ftString,
                                        ftDate, ftFloat,    ftDate, ftInteger, ftFloat};
    QCOMPARE(types, expected);
    QCOMPARE(query.Fields(0)->Value().typeId(), QMetaType::QDate);
    // The Paradox timestamp reads back in UTC, as it was written.
    QCOMPARE(query.Fields(1)->AsDateTime(), QDateTime(QDate(1999, 12, 31), QTime(22, 15), Qt::UTC));
}

void TestLocalEngine::tableNames_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("systemTables");
    QTest::addColumn<QStringList>("names");
    // The pattern '*.*' lists names with their extensions, including damaged.dbf, because listing
    // does not read the files.
    QTest::newRow("STANDARD, with extensions")
        << "STD"
        << "*.*" << true << QStringList{"cities.csv", "damaged.dbf", "people.dbf", "visits.db"};
    QTest::newRow("a folder, a pattern") << path("std") + "/"
                                         << "p*" << false << QStringList{"people.dbf"};
    // SQLite table names have no dot, yet '*.*' still lists them.
    QTest::newRow("SQLITE") << "SHOP"
                            << "*.*" << true << QStringList{"towns"};
    // With systemTables false, the MSys tables are left out; the pattern '*' lists every user
    // table, including one with a space and one with non-ASCII letters.
    QTest::newRow("MSACCESS, user tables")
        << "NWIND"
        << "*" << false
        << QStringList{"Categories", "Customers", "Employees", "Order Details", "Orders",
                       "Products",   "Shippers",  "Suppliers", "Umsätze"};
    QTest::newRow("MSACCESS, system tables") << "DATES"
                                             << "MSysObj*" << true << QStringList{"MSysObjects"};
    // An empty database name lists nothing, and the list is cleared rather than left untouched.
    QTest::newRow("no database") << ""
                                 << "*.*" << true << QStringList{};
}

void TestLocalEngine::tableNames()
{
    QFETCH(QString, database);
    QFETCH(QString, pattern);
    QFETCH(bool, systemTables);
    QFETCH(QStringList, names);
    // Seeding the list shows that GetTableNames replaces its contents instead of appending to
    // them.
    QStringList list{"left over"};
    Session().GetTableNames(database, pattern, false, systemTables, list);
    QCOMPARE(list, names);
}

void TestLocalEngine::tables_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("rows");
    QTest::newRow("STANDARD") << "STD"
                              << "visits.db" << QStringList{"Name", "Day", "At", "Length"} << 3;
    // The alias and table names match regardless of case, and a table file is found without its
    // extension.
    QTest::newRow("STANDARD, no extension, other case")
        << "std"
        << "PEOPLE" << QStringList{"NAME", "BORN", "SCORE", "TOWN"} << 3;
    // Two rows, because the CSV header line holds field names, not data.
    QTest::newRow("a table file in a folder")
        << path("std") + "/"
        << "cities.csv" << QStringList{"Town", "Country", "Founded"} << 2;
    QTest::newRow("SQLITE") << "SHOP"
                            << "TOWNS" << QStringList{"name", "founded", "mayor", "area"} << 3;
    QTest::newRow("MSACCESS") << "NWIND"
                              << "Shippers" << QStringList{"ShipperID", "CompanyName", "Phone"}
                              << 3;
}

void TestLocalEngine::tables()
{
    QFETCH(QString, database);
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    QFETCH(int, rows);
    TTable dataSet;
    dataSet.SetDatabaseName(database);
    dataSet.SetTableName(table);
    DataSetOpenGuard open(dataSet);
    QStringList names;
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        names.append(dataSet.Fields(i)->FieldName());
    QCOMPARE(names, fields);
    QCOMPARE(rowsOf(dataSet).size(), rows);
}

void TestLocalEngine::refusedStatements_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");
    const QString onlySelect =
        QStringLiteral("Only a SELECT statement can run here: a query never changes data");
    QTest::newRow("second statement")
        << "SELECT 1 FROM ':STD:people.dbf' P;\n\nDELETE FROM ':SHOP:towns'"
        << "The SQL text holds more than one statement (the next one starts in line 3): a query "
           "runs one SELECT statement";
    QTest::newRow("second SELECT after a comment")
        << "SELECT 1; -- one\nSELECT 2"
        << "The SQL text holds more than one statement (the next one starts in line 2): a query "
           "runs one SELECT statement";
    QTest::newRow("update a table file") << "UPDATE ':STD:people.dbf' SET SCORE = 0" << onlySelect;
    QTest::newRow("delete from an SQLite table") << "DELETE FROM ':SHOP:towns'" << onlySelect;
    // A WITH prefix does not make a DELETE acceptable; the statement kind comes from what follows
    // the CTE.
    QTest::newRow("delete after WITH")
        << "WITH t AS (SELECT T.name FROM ':SHOP:towns' T) DELETE FROM ':SHOP:towns'" << onlySelect;
    QTest::newRow("attach") << "ATTACH '" + path("shop.sqlite") + "' AS x" << onlySelect;
    QTest::newRow("pragma") << "PRAGMA writable_schema = 1" << onlySelect;
    QTest::newRow("create") << "CREATE TEMP TABLE x AS SELECT 1" << onlySelect;
    QTest::newRow("transaction") << "BEGIN" << onlySelect;
    QTest::newRow("nothing to run") << "-- only a comment\n"
                                    << "The SQL text holds no statement";
}

void TestLocalEngine::refusedStatements()
{
    QFETCH(QString, sql);
    QFETCH(QString, message);
    // The checksum brackets the attempt, so any change to a fixture file fails the case even if
    // the message matches.
    const QByteArray before = checksum();
    QCOMPARE(queryError(sql), message);
    QCOMPARE(checksum(), before);
    // The engine still runs statements afterwards.
    QCOMPARE(queryError("SELECT * FROM ':SHOP:towns' T, ':STD:people.dbf' P"),
             QStringLiteral("(no error)"));
}

void TestLocalEngine::errors_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown alias") << "SELECT * FROM ':NOPE:orders.db' O"
                                   << ""
                                   << "Invalid alias name NOPE";
    QTest::newRow("unknown alias as the query's database") << "SELECT * FROM [orders]"
                                                           << "NOPE"
                                                           << "Invalid alias name NOPE";
    QTest::newRow("missing table of a folder alias")
        << "SELECT * FROM ':STD:orders.db' O"
        << ""
        << "Table orders.db not found in alias STD (folder " + path("std") + ")";
    QTest::newRow("missing SQLite table")
        << "SELECT * FROM ':SHOP:orders' O"
        << ""
        << "Table orders not found in alias SHOP (SQLite database " + path("shop.sqlite") + ")";
    QTest::newRow("missing Access table")
        << "SELECT * FROM [Nope] N"
        << "NWIND"
        << "Table Nope not found in alias NWIND (Access database " + kAccess + "nwind.mdb)";
    QTest::newRow("missing SQLite file")
        << "SELECT * FROM ':NOWHERE:t' T"
        << ""
        << "The SQLite database " + path("missing.sqlite") + " of alias NOWHERE does not exist";
    QTest::newRow("SQLite alias on a file that is no database")
        << "SELECT * FROM ':NOTSQLITE:t' T"
        << ""
        << "Can't open the SQLite database " + path("std/cities.csv") +
               " of alias NOTSQLITE: file is not a database";
    const QString unreadable = QStringLiteral("Can't read the Access database %1 of alias %2: the "
                                              "file is damaged or of a version this program "
                                              "cannot read");
    QTest::newRow("Access alias on a file that is no Access database")
        << "SELECT * FROM [T]"
        << "NOTACCESS" << unreadable.arg(path("std/people.dbf"), "NOTACCESS");
    QTest::newRow("damaged Access database")
        << "SELECT * FROM [Customers]"
        << "TRUNCATED" << unreadable.arg(path("truncated.mdb"), "TRUNCATED");
    QTest::newRow("damaged table file")
        << "SELECT * FROM ':STD:damaged.dbf' D"
        << ""
        << "Table file " + path("std/damaged.dbf") +
               " is damaged: the version byte 0x7f is not an xBase one";
    QTest::newRow("a file of several tables picked as a table")
        << "SELECT * FROM '" + kAccess + "nwind.mdb' X"
        << ""
        << kAccess + "nwind.mdb is a database that holds several tables, not a table file: add "
                     "it as an alias (driver MSACCESS) instead";
    QTest::newRow("no database for a bracketed table")
        << "SELECT * FROM [people.dbf] P"
        << ""
        << "Table people.dbf names no database: write it as ':ALIAS:people.dbf', or give the query "
           "a database";
    QTest::newRow("SQL error with its line")
        << "SELECT\n\tP.'NAME' AS Name,\n\tP.'NMAE' AS Typo\nFROM\n\t':STD:people.dbf' P"
        << ""
        << "no such column: P.NMAE\nLine 3: P.'NMAE' AS Typo";
    QTest::newRow("syntax error with its line")
        << "SELECT *\nFROM ':STD:people.dbf' P\nWHERE P.NAME = = 'x'"
        << ""
        << "near \"=\": syntax error\nLine 3: WHERE P.NAME = = 'x'";
    QTest::newRow("driver not available yet")
        << "SELECT * FROM ':PG:t' T"
        << ""
        << "Alias PG uses the POSTGRESQL driver, which is not available yet in this version";
}

// Rebuilds the alias list from the aliases kept for later slots and adds three broken ones. DATES
// and ASSETS are dropped here, which is why the slots using them run earlier.
void TestLocalEngine::errors()
{
    QFETCH(QString, sql);
    QFETCH(QString, database);
    QFETCH(QString, message);
    // findAlias is dereferenced directly, so each of the five names must still be defined when
    // this slot runs.
    QList<AliasDefinition> aliases;
    for (const char *name : {"STD", "SHOP", "NWIND", "NOWHERE", "PG"})
        aliases.append(*Session().findAlias(QLatin1String(name)));
    aliases.append({"NOTSQLITE", "SQLITE", {{"Path", path("std/cities.csv")}}});
    aliases.append({"NOTACCESS", "MSACCESS", {{"Path", path("std/people.dbf")}}});
    aliases.append({"TRUNCATED", "MSACCESS", {{"Path", path("truncated.mdb")}}});
    Session().setAliases(aliases);
    QCOMPARE(queryError(sql, database), message);
}

void TestLocalEngine::readsLazily()
{
    // The table is far larger than the fetch counts checked below, so reading it all on Open would
    // break the bounds.
    const int total = 200000;
    {
        DbfWriter big(path("big.dbf"), {{"ID", 'N', 9}, {"TEXT", 'C', 30}});
        for (int i = 0; i < total; ++i)
            big.append({i, QStringLiteral("row %1").arg(i)});
    }
    TQuery query;
    query.SQL()->SetText("SELECT B.ID, B.TEXT FROM '" + path("big.dbf") + "' B");
    const qint64 before = Session().tableRowsRead();
    query.Open();
    // Open fetches one row and may read at most two table rows.
    QCOMPARE(query.FetchedRowCount(), 1);
    QVERIFY(Session().tableRowsRead() - before <= 2);
    // 299 more rows make 300 fetched, with at most one extra row read.
    query.FetchMore(299);
    QCOMPARE(query.FetchedRowCount(), 300);
    QVERIFY(Session().tableRowsRead() - before <= 301);
    // RowValue counts rows from 0, so row 299 is the 300th, written as 'row 299'.
    QCOMPARE(query.RowValue(299, 1).toString(), QStringLiteral("row 299"));
    query.Last();
    // RecNo counts from 1, so the last of 200000 rows has RecNo 200000.
    QCOMPARE(query.RecNo(), total);
}

void TestLocalEngine::joinReadsEachFileOnce()
{
    const int rows = 300;
    {
        DbfWriter left(path("left.dbf"), {{"ID", 'N', 9}, {"NAME", 'C', 10}});
        DbfWriter right(path("right.dbf"), {{"LEFTID", 'C', 10}, {"V", 'N', 9}});
        for (int i = 0; i < rows; ++i) {
            left.append({i, QStringLiteral("n%1").arg(i)});
            // Text keys meet the numbers: SQLite's = compares them as numbers.
            right.append({QString::number((i * 7) % rows), i});
        }
    }
    TQuery query;
    query.SQL()->SetText("SELECT COUNT(*), SUM(R.V), MIN(L.NAME) FROM '" + path("left.dbf") +
                         "' L, '" + path("right.dbf") + "' R WHERE (R.'LEFTID' = L.'ID')");
    const qint64 before = Session().tableRowsRead();
    // The count of rows read is taken around opening only, so it covers the whole join.
    DataSetOpenGuard open(query);
    QCOMPARE(rowsOf(query), QStringList{"300|44850|n0"});
    // Without a lookup the inner file would be read once per outer row.
    QCOMPARE(Session().tableRowsRead() - before, qint64(2 * rows));
}

void TestLocalEngine::uniDirectional()
{
    TQuery query;
    query.SetUniDirectional(true);
    query.SQL()->SetText("SELECT T.name FROM ':SHOP:towns' T ORDER BY 1");
    DataSetOpenGuard open(query);
    // Moving to the first row is allowed only before the cursor has moved on.
    query.First(); // still on the first row
    QStringList names;
    for (; !query.Eof(); query.Next())
        names.append(query.Fields(0)->AsString());
    QCOMPARE(names, (QStringList{"Cork", "Oslo", "Rome"}));
    // After reading all three rows, RecNo is 3 and only three rows have been fetched.
    QCOMPARE(query.RecNo(), 3);
    QCOMPARE(query.FetchedRowCount(), 3);
    QCOMPARE(query.RowValue(2, 0).toString(), QStringLiteral("Rome"));
    // Rows already passed are not kept: row 2 is still held, row 0 no longer is.
    QVERIFY(!query.RowValue(0, 0).isValid());
    // Going back after the cursor has moved raises an Error with this message.
    QCOMPARE(errorOf([&] { query.First(); }), QStringLiteral("Operation not applicable"));
}

void TestLocalEngine::datasetsOpenTogether()
{
    // A document's query stays open while the editor's picker and viewers run
    // and close theirs on the same engine.
    TQuery document;
    document.SQL()->SetText(
        "SELECT T.name, P.NAME FROM ':SHOP:towns' T, ':STD:people.dbf' P ORDER BY 1, 2");
    // Three towns times three people gives nine rows, ordered by town then name.
    DataSetOpenGuard open(document);
    QCOMPARE(document.Fields(0)->AsString(), QStringLiteral("Cork"));
    // Each pass opens and closes a picker and a viewer, then moves the document one row on, so
    // three rows have been passed after the loop.
    for (int i = 0; i < 3; ++i) {
        TQuery picker;
        picker.SQL()->SetText("SELECT DISTINCT\n\tName\nFROM ':STD:visits.db' V");
        DataSetOpenGuard pickerOpen(picker);
        QCOMPARE(rowsOf(picker).size(), 2);
        TTable viewer;
        viewer.SetDatabaseName("NWIND");
        viewer.SetTableName("Shippers");
        DataSetOpenGuard viewerOpen(viewer);
        document.Next();
    }
    // Counting starts at 3 for the rows passed in the loop, and the last loop adds the remaining
    // six.
    int rows = 3;
    for (; !document.Eof(); document.Next())
        ++rows;
    QCOMPARE(rows, 9);
}

void TestLocalEngine::moreDatabasesThanAttachments()
{
    // The new list keeps only SHOP and the copies, so later slots cannot use STD or NWIND.
    QList<AliasDefinition> aliases{*Session().findAlias("SHOP")};
    for (int i = 0; i < 12; ++i) {
        const QString copy = path(QStringLiteral("copy%1.sqlite").arg(i));
        QVERIFY(QFile::copy(path("shop.sqlite"), copy));
        aliases.append({QStringLiteral("COPY%1").arg(i), "SQLITE", {{"Path", copy}}});
    }
    Session().setAliases(aliases);
    // The first database stays in use while the others come and go.
    TQuery document;
    document.SQL()->SetText("SELECT T.name FROM ':SHOP:towns' T");
    DataSetOpenGuard open(document);
    for (int i = 0; i < 12; ++i) {
        TQuery query;
        // Each copy holds the same three towns, so COUNT(*) gives 3 while the SHOP query stays
        // open.
        query.SQL()->SetText(QStringLiteral("SELECT COUNT(*) FROM ':COPY%1:towns' T").arg(i));
        DataSetOpenGuard queryOpen(query);
        QCOMPARE(query.Fields(0)->AsString(), QStringLiteral("3"));
    }
    // After twelve other databases have come and gone, the document still reaches its third row.
    document.Last();
    QCOMPARE(document.RecNo(), 3);
}

void TestLocalEngine::builtInDemoAliases()
{
    // No alias file (the tests' WREN_ALIASES names none): the demo folder's.
    QDir(m_dir.path()).mkdir("demo");
    // The demo folder is empty, so no aliases.ini exists and the built-in demo aliases apply.
    qputenv("WREN_DEMO_DATA", path("demo").toUtf8());
    Session().reloadAliases();
    QStringList names;
    Session().GetAliasNames(names);
    QCOMPARE(names, (QStringList{"DEMO", "DEMOSQL"}));
    // Alias lookup ignores case, so 'demosql' finds DEMOSQL.
    QCOMPARE(Session().GetAliasDriverName("demosql"), QStringLiteral("SQLITE"));
    // The DEMO alias's Path points into the demo folder's 'standard' subfolder.
    QCOMPARE(Session().findAlias("DEMO")->parameters.value("Path"), path("demo/standard"));

    QFile file(path("demo/aliases.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Once aliases.ini exists, its aliases replace the built-in ones. The relative Path ../std
    // resolves against the demo folder, which is where the fixtures' std folder lies.
    file.write("[MINE]\nDriver=STANDARD\nPath=../std\n");
    file.close();
    Session().reloadAliases();
    // The same names list is reused; it comes back holding only MINE, so the call replaces its
    // contents.
    Session().GetAliasNames(names);
    QCOMPARE(names, QStringList{"MINE"});
    QStringList tables;
    Session().GetTableNames("MINE", "*.csv", false, false, tables);
    QCOMPARE(tables, QStringList{"cities.csv"});
    // Clears the variable so later runs do not point at this temporary folder.
    qunsetenv("WREN_DEMO_DATA");
}

QTEST_GUILESS_MAIN(TestLocalEngine)
#include "tst_local_engine.moc"
