/*
 * Runs the wren-query executable, whose path comes from the WREN_QUERY macro, as a child process
 * against fixtures built once in a temporary folder: a four-row SQLite table, an aliases.ini
 * naming it T, and a saved query all.wqf. initTestCase must run first, since every other test
 * reads those files. run() points the child at the alias file through WREN_ALIASES, feeds it
 * standard input and checks its exit code. The data-driven slots compare the bytes of each output
 * format, the tables and fields listings, and the error text of failed calls.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

// wren-query run, tables and fields on a small SQLite alias made here, whose
// values test every rule of the output formats.
class TestWrenQueryRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void formats_data();
    void formats();
    void catalogue_data();
    void catalogue();
    void failures_data();
    void failures();

private:
    QByteArray run(const QStringList &arguments, int expectedExit = 0,
                   const QByteArray &input = {});

    // Holds t.sqlite, aliases.ini and all.wqf for the whole run; the folder goes away with the
    // test object.
    QTemporaryDir m_dir;
};

void TestWrenQueryRun::initTestCase()
{
    QVERIFY(m_dir.isValid());
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(m_dir.filePath("t.sqlite").toUtf8().constData(), &db), SQLITE_OK);
    // Each row serves an output rule. Row 1 has a value of every type. Row 2 has a name with a
    // comma, quotes, a newline, a tab and a trailing backslash, plus a 0 boolean. Row 3 has an
    // empty string that must stay distinct from NULL. Row 4 has non-ASCII text, a negative number
    // and an empty blob.
    QCOMPARE(
        sqlite3_exec(db,
                     "CREATE TABLE things (id INTEGER, name TEXT, made DATE, seen TIMESTAMP,"
                     " at TIME, price FLOAT, ok BOOLEAN, raw BLOB);"
                     "INSERT INTO things VALUES (1, 'plain', '1999-12-31', '1999-12-31 22:15:00',"
                     " '08:30:00', 1234567.5, 1, x'00ff10');"
                     "INSERT INTO things VALUES (2, 'comma, \"quote\"' || char(10) || 'tab'"
                     " || char(9) || 'end\\', NULL, NULL, NULL, 0.1, 0, NULL);"
                     "INSERT INTO things VALUES (3, '', NULL, NULL, NULL, NULL, NULL, NULL);"
                     "INSERT INTO things VALUES (4, 'Zoë ☕', NULL, NULL, NULL, -2, NULL, x'');",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    QFile aliases(m_dir.filePath("aliases.ini"));
    QVERIFY(aliases.open(QIODevice::WriteOnly));
    // Path is relative; the unknown table failure below expects it resolved to the t.sqlite beside
    // aliases.ini.
    aliases.write("[T]\nDriver=SQLITE\nPath=t.sqlite\n");
    aliases.close();
    // The query goes in as JSON on standard input; it selects every column of things under table
    // alias X and sorts on id, so rows come out in id order.
    run({"create", m_dir.filePath("all.wqf")}, 0,
        R"({"Duplicate": false, "WQTables": [{"Alias": "X", "DatabaseName": "T", "TableName": "things"}],
            "WQFields": [{"Expression": "X.'id'", "ColumnName": "id"},
                         {"Expression": "X.'name'", "ColumnName": "name"},
                         {"Expression": "X.'made'", "ColumnName": "made"},
                         {"Expression": "X.'seen'", "ColumnName": "seen"},
                         {"Expression": "X.'at'", "ColumnName": "at"},
                         {"Expression": "X.'price'", "ColumnName": "price"},
                         {"Expression": "X.'ok'", "ColumnName": "ok"},
                         {"Expression": "X.'raw'", "ColumnName": "raw"}],
            "WQTableLinks": [], "WQCriterias": [], "WQGroups": [],
            "WQSorts": [{"Column": "id", "Direction": 0}]})");
}

// Returns standard output when success is expected and standard error otherwise, so failure rows
// can compare the message.
QByteArray TestWrenQueryRun::run(const QStringList &arguments, int expectedExit,
                                 const QByteArray &input)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("WREN_ALIASES", m_dir.filePath("aliases.ini"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(WREN_QUERY), arguments);
    // Closing the write channel, even after empty input, lets a child reading standard input see
    // its end instead of waiting for the timeout.
    process.write(input);
    process.closeWriteChannel();
    // A hang aborts the whole test program rather than failing one row.
    if (!process.waitForFinished(60000))
        qFatal("wren-query did not finish");
    const QByteArray err = process.readAllStandardError();
    // Prints the child's error text, which the comparison below would not show.
    if (process.exitCode() != expectedExit)
        qWarning("exit %d: %s", process.exitCode(), err.constData());
    // QCOMPARE returns from its function on failure, which run() with its QByteArray result can't
    // do, so it sits in a void lambda; a mismatch marks the test failed and run() still returns.
    [&] { QCOMPARE(process.exitCode(), expectedExit); }();
    return expectedExit == 0 ? process.readAllStandardOutput() : err;
}

void TestWrenQueryRun::formats_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("output");
    // CSV ends lines with CRLF, writes booleans as True/False and blobs as hex. It leaves NULL
    // empty but writes an empty string as "". It quotes a field holding a comma, doubling its
    // quotes and keeping newline and tab raw.
    QTest::newRow("csv")
        << QStringList{}
        << QByteArray("id,name,made,seen,at,price,ok,raw\r\n"
                      "1,plain,1999-12-31,1999-12-31 22:15:00,08:30:00,1234567.5,True,00ff10\r\n"
                      "2,\"comma, \"\"quote\"\"\ntab\tend\\\",,,,0.1,False,\r\n"
                      "3,\"\",,,,,,\r\n"
                      "4,Zoë ☕,,,,-2,,\r\n");
    // TSV uses bare LF and no quoting, escaping newline, tab and backslash instead; --limit 2
    // stops after rows 1 and 2.
    QTest::newRow("tsv, limited")
        << QStringList{"--format", "tsv", "--limit", "2"}
        << QByteArray(
               "id\tname\tmade\tseen\tat\tprice\tok\traw\n"
               "1\tplain\t1999-12-31\t1999-12-31 22:15:00\t08:30:00\t1234567.5\tTrue\t00ff10\n"
               "2\tcomma, \"quote\"\\ntab\\tend\\\\\t\t\t\t0.1\tFalse\t\n");
    // JSON writes one object per line, numbers and booleans unquoted and NULL as null, the blob as
    // a hex string.
    QTest::newRow("json")
        << QStringList{"--format", "json", "--limit", "2"}
        << QByteArray(
               "[\n{\"id\":1,\"name\":\"plain\",\"made\":\"1999-12-31\",\"seen\":\"1999-12-31 "
               "22:15:00\",\"at\":\"08:30:00\",\"price\":1234567.5,\"ok\":true,\"raw\":\"00ff10\"},"
               "\n"
               "{\"id\":2,\"name\":\"comma, \\\"quote\\\"\\ntab\\tend\\\\\",\"made\":null,"
               "\"seen\":null,\"at\":null,\"price\":0.1,\"ok\":false,\"raw\":null}\n]\n");
    QTest::newRow("json, no rows")
        << QStringList{"--format", "json", "--limit", "0"} << QByteArray("[]\n");
    // Each column is as wide as its longest header or value, two spaces apart; numbers are
    // right-aligned, so price, 9 wide for 1234567.5, shows its header after 4 spaces.
    QTest::newRow("table")
        << QStringList{"--format", "table", "--limit", "1"}
        << QByteArray(
               "id  name   made        seen                 at            price  ok    raw\n"
               "--  -----  ----------  -------------------  --------  ---------  ----  ------\n"
               " 1  plain  1999-12-31  1999-12-31 22:15:00  08:30:00  1234567.5  True  00ff10\n");
}

void TestWrenQueryRun::formats()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, output);
    QCOMPARE(run(QStringList{"run", m_dir.filePath("all.wqf")} + options), output);
}

void TestWrenQueryRun::catalogue_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("tables") << QStringList{"tables", "T"} << QByteArray("things\n");
    // Each column name and its type are separated by a tab; the types follow the declared SQLite
    // types made in initTestCase.
    QTest::newRow("fields")
        << QStringList{"fields", "T", "things"}
        << QByteArray("id\tftInteger\nname\tftString\nmade\tftDate\nseen\tftDateTime\nat\tftTime\n"
                      "price\tftFloat\nok\tftBoolean\nraw\tftBlob\n");
}

void TestWrenQueryRun::catalogue()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);
    QCOMPARE(run(arguments), output);
}

void TestWrenQueryRun::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("unknown alias")
        << QStringList{"tables", "NOPE"} << 1 << QByteArray("Invalid alias name NOPE\n");
    QTest::newRow("unknown table")
        << QStringList{"fields", "T", "nope"} << 1
        << QByteArray("Table nope not found in alias T (SQLite database ") +
               m_dir.filePath("t.sqlite").toUtf8() + ")\n";
    // x.wqf never exists, so this row and the next expect the options to be rejected before the
    // query file is read.
    QTest::newRow("unknown format")
        << QStringList{"run", "x.wqf", "--format", "xml"} << 1
        << QByteArray("Unknown format xml: use csv, tsv, json or table\n");
    QTest::newRow("bad limit") << QStringList{"run", "x.wqf", "--limit", "-3"} << 1
                               << QByteArray("--limit needs a number of rows, not -3\n");
}

void TestWrenQueryRun::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, message);
    QCOMPARE(run(arguments, exitCode), message);
}

QTEST_GUILESS_MAIN(TestWrenQueryRun)
#include "tst_wren_query_run.moc"
