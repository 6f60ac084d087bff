/*
 * Runs the wren-query command-line program as a child process and checks its standard output,
 * standard error and exit code for each verb. sql prints the SELECT built from a definition file,
 * show prints a file as JSON, create writes a file from JSON read on standard input, and aliases
 * lists the known aliases. Files are made either with TWrenQuery directly or with create, then
 * read back the other way, so the JSON form and the stored file are checked against each other.
 * All tests share one temporary folder, which lives as long as the test object.
 */
#include "model/TWrenQuery.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// exitCode stays -1 and both streams stay empty when the program did not finish normally.
struct Result {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The input is written first and the write channel is then closed, so a program reading standard
// input to its end sees end of file. The wait lasts up to 60 seconds; a timeout or crash returns
// the default Result.
Result wrenQuery(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(QStringLiteral(WREN_QUERY), arguments);
    process.write(input);
    process.closeWriteChannel();
    Result result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QJsonObject json(const QByteArray &text)
{
    // Text that is not a JSON object gives an empty object, so a comparison with bad output fails
    // instead of crashing.
    return QJsonDocument::fromJson(text).object();
}

// Every key of a definition is set here, with non-ASCII names, so one create-then-show round trip
// covers every list and field.
const char kDefinitionJson[] = R"({
    "FileVersion": 10,
    "Duplicate": false,
    "WQTables": [{"DatabaseName": "DEMO", "TableName": "Straße.db", "Alias": "S"},
                 {"DatabaseName": "/data/", "TableName": "parts.dbf", "Alias": "P"}],
    "WQTableLinks": [{"LinkType": 6, "FromAlias": "S", "FromField": "ID",
                      "ToAlias": "P", "ToField": "SID"}],
    "WQFields": [{"Expression": "S.'Größe'", "ColumnName": "Größe"}],
    "WQCriterias": [{"Column": "Größe", "Operator": 7, "Value1": "1", "Value2": "9",
                     "Conjunction": 1}],
    "WQGroups": [{"Column": "Größe"}],
    "WQSorts": [{"Direction": 1, "Column": "Größe"}]
})";

} // namespace

class TestWrenQueryCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The demo definitions that the README's run command shows.
    void sqlOfTheDemoDefinitions_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("expected");
        // The expected text uses tab indentation and ends with a newline.
        QTest::newRow("orders-by-customer") << "orders-by-customer.wqf"
                                            << QByteArray("SELECT DISTINCT\n"
                                                          "\tO.'OrderNo' AS OrderNo,\n"
                                                          "\tC.'Company' AS Company,\n"
                                                          "\tO.'SaleDate' AS SaleDate,\n"
                                                          "\tO.'AmountPaid' AS AmountPaid\n"
                                                          "FROM\n"
                                                          "\t':DEMO:orders.db' O,\n"
                                                          "\t':DEMO:customers.db' C\n"
                                                          "WHERE\n"
                                                          "\t(O.'CustNo' = C.'CustNo') AND\n"
                                                          "\t(AmountPaid > 1000)\n"
                                                          "ORDER BY\n"
                                                          "\tSaleDate DESC\n");
        QTest::newRow("customer-order-counts")
            << "customer-order-counts.wqf"
            << QByteArray("SELECT\n"
                          "\tC.'Company' AS Company,\n"
                          "\tCOUNT (O.'OrderNo') AS COUNTOrderNo\n"
                          "FROM\n"
                          "\t':DEMOSQL:customers' C LEFT OUTER JOIN ':DEMOSQL:orders' O\n"
                          "\tON (C.'CustNo' = O.'CustNo')\n"
                          "GROUP BY\n"
                          "\tCompany\n"
                          "ORDER BY\n"
                          "\tCOUNTOrderNo DESC\n");
    }

    void sqlOfTheDemoDefinitions()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, expected);
        const Result r = wrenQuery({"sql", QStringLiteral(WREN_DEMO_DIR "/") + file});
        // Standard error is compared first so that a failing run shows its message.
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out, expected);
        QCOMPARE(r.exitCode, 0);
    }

    void showPrintsWhatTheFileHolds()
    {
        TWrenQuery query;
        TWQTableRec table{};
        table.DatabaseName.assign("DEMO");
        table.TableName.assign("Straße.db");
        table.Alias.assign("S");
        query.WQTables()->Add(&table);
        TWQSortRec sort{};
        // The Direction byte 7 is stored and printed as it is.
        sort.Direction = 7;
        sort.Column.assign("Größe");
        query.WQSorts()->Add(&sort);
        const QString path = m_dir.filePath("show.wqf");
        query.SaveToFile(path);

        const Result r = wrenQuery({"show", path});
        QCOMPARE(r.exitCode, 0);
        // The literal is split because a hex escape keeps consuming hex digits, and "\x9fe" would
        // be read as a single escape.
        QVERIFY(r.out.contains("Stra\xc3\x9f"
                               "e.db")); // UTF-8, not escaped
        // Duplicate is true here although the test never sets it, so the value comes from the
        // fresh TWrenQuery. The empty lists still appear as empty arrays.
        const QJsonObject expected = json(R"({"FileVersion": 10, "Duplicate": true,
            "WQTables": [{"DatabaseName": "DEMO", "TableName": "Straße.db", "Alias": "S"}],
            "WQTableLinks": [], "WQFields": [], "WQCriterias": [], "WQGroups": [],
            "WQSorts": [{"Direction": 7, "Column": "Größe"}]})");
        QCOMPARE(json(r.out), expected);
    }

    void createWritesWhatShowPrints()
    {
        const QString path = m_dir.filePath("created.wqf");
        const Result created = wrenQuery({"create", path}, kDefinitionJson);
        QCOMPARE(created.err, QByteArray());
        QCOMPARE(created.exitCode, 0);

        TWrenQuery loaded;
        loaded.LoadFromFile(path);
        QVERIFY(!loaded.Duplicate());
        QCOMPARE(loaded.WQTables()->Count(), 2);
        // Operator 7 from the JSON is stored as a single byte.
        QCOMPARE(loaded.WQCriterias()->Item<TWQCriteriaRec>(0)->Operator, std::uint8_t(7));

        const Result shown = wrenQuery({"show", path});
        QCOMPARE(json(shown.out), json(kDefinitionJson));
    }

    void createCutsTextsToTheFieldWidths()
    {
        const QString path = m_dir.filePath("cut.wqf");
        QJsonObject table{{"Alias", QString(60, 'a')},
                          {"TableName", QString(26, QChar(0xE9))}}; // 52 bytes of UTF-8
        QJsonObject field{{"Expression", QString(300, 'x')}};
        const QJsonObject definition{{"WQTables", QJsonArray{table}},
                                     {"WQFields", QJsonArray{field}}};
        const Result r = wrenQuery({"create", path}, QJsonDocument(definition).toJson());
        QCOMPARE(r.exitCode, 0);

        TWrenQuery loaded;
        loaded.LoadDefinitionFromFile(path);
        QVERIFY(loaded.Duplicate()); // absent keys take the new component's values
        const auto *t = loaded.WQTables()->Item<TWQTableRec>(0);
        // The 60-character alias is cut to 50. The table name keeps 25 whole characters, 50 bytes,
        // rather than half of the 26th. The 300-character expression is cut to 255.
        QCOMPARE(t->Alias.text(), QString(50, 'a'));
        QCOMPARE(t->TableName.text(), QString(25, QChar(0xE9)));
        QCOMPARE(t->DatabaseName.text(), QString());
        QCOMPARE(loaded.WQFields()->Item<TWQFieldRec>(0)->Expression.text(), QString(255, 'x'));
    }

    void aliasesInNameOrder()
    {
        const Result r = wrenQuery({"aliases"});
        // Lower-case "archive" comes before "DEMO", which byte order would not give, since
        // upper-case letters sort first there.
        QCOMPARE(r.out, QByteArray("archive\tSTANDARD\nDEMO\tSTANDARD\nDEMOSQL\tSQLITE\n"));
        QCOMPARE(r.exitCode, 0);
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("err");
        // Only the paths are set up here; failures() writes the text file and the unknown-alias
        // file before each row runs.
        const QString missing = m_dir.filePath("missing.wqf");
        const QString notWqf = m_dir.filePath("not.wqf");
        const QString unknownAlias = m_dir.filePath("unknown-alias.wqf");
        const QString created = m_dir.filePath("never.wqf");
        QTest::newRow("sql of a missing file")
            << QStringList{"sql", missing} << QByteArray() << 1
            << QStringLiteral("Can't open file %1.\n").arg(missing).toUtf8();
        QTest::newRow("sql of a text file") << QStringList{"sql", notWqf} << QByteArray() << 1
                                            << QByteArray("'hell' is not a valid integer value\n");
        QTest::newRow("sql with an unknown alias")
            << QStringList{"sql", unknownAlias} << QByteArray() << 1
            << QByteArray("Invalid alias name NOPE\n");
        QTest::newRow("create over a folder")
            << QStringList{"create", m_dir.path()} << QByteArray("{}") << 1
            << QStringLiteral("Can't save file %1: ").arg(m_dir.path()).toUtf8();
        QTest::newRow("create from broken JSON")
            << QStringList{"create", created} << QByteArray("{\"WQTables\": [") << 1
            << QByteArray("Standard input is not valid JSON: ");
        QTest::newRow("create from a JSON array")
            << QStringList{"create", created} << QByteArray("[]") << 1
            << QByteArray("Standard input is not a JSON object\n");
        QTest::newRow("create with a misspelt list")
            << QStringList{"create", created} << QByteArray(R"({"WQTable": []})") << 1
            << QByteArray("definition: unknown key \"WQTable\"\n");
        QTest::newRow("create with a list that is no array")
            << QStringList{"create", created} << QByteArray(R"({"WQSorts": {}})") << 1
            << QByteArray("WQSorts: expected an array\n");
        QTest::newRow("create with a byte code out of range")
            << QStringList{"create", created}
            << QByteArray(R"({"WQTableLinks": [{"LinkType": 256}]})") << 1
            << QByteArray("WQTableLinks[0].LinkType: expected a whole number from 0 to 255\n");
        QTest::newRow("create with a number for a text")
            << QStringList{"create", created} << QByteArray(R"({"WQGroups": [{"Column": 5}]})") << 1
            << QByteArray("WQGroups[0].Column: expected a string\n");
        QTest::newRow("create with a text for Duplicate")
            << QStringList{"create", created} << QByteArray(R"({"Duplicate": "no"})") << 1
            << QByteArray("Duplicate: expected true or false\n");
        // Usage errors exit with 2, while failed work exits with 1.
        QTest::newRow("no verb") << QStringList() << QByteArray() << 2 << QByteArray("usage: ");
        QTest::newRow("unknown verb")
            << QStringList{"run2", "x"} << QByteArray() << 2 << QByteArray("usage: ");
        QTest::newRow("sql without a file")
            << QStringList{"sql"} << QByteArray() << 2 << QByteArray("usage: ");
        QTest::newRow("aliases with an argument")
            << QStringList{"aliases", "x"} << QByteArray() << 2 << QByteArray("usage: ");
    }

    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, err);
        // Both input files are written again for every row, so each row starts from the same
        // contents.
        QFile text(m_dir.filePath("not.wqf"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("hello, world\n");
        text.close();
        TWrenQuery unknown;
        TWQTableRec table{};
        table.DatabaseName.assign("NOPE");
        unknown.WQTables()->Add(&table);
        unknown.SaveToFile(m_dir.filePath("unknown-alias.wqf"));

        const Result r = wrenQuery(arguments, input);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.startsWith(err), r.err.constData());
        // No failure prints anything to standard output.
        QCOMPARE(r.out, QByteArray());
        // Every create row targets never.wqf, so its absence shows that rejected input writes no
        // file.
        QVERIFY(!QFile::exists(m_dir.filePath("never.wqf")));
    }

    void help()
    {
        const Result r = wrenQuery({"--help"});
        QCOMPARE(r.exitCode, 0);
        // Help goes to standard output and exits with 0, unlike usage errors.
        QVERIFY(r.out.startsWith("usage: wren-query VERB"));
        for (const char *verb : {"sql FILE.wqf", "show FILE.wqf", "create FILE.wqf", "aliases"})
            QVERIFY2(r.out.contains(QByteArray("\n  ") + verb), verb);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestWrenQueryCli)
#include "tst_wren_query.moc"
