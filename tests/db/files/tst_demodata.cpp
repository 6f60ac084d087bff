/*
 * Checks the demo data that the build generates. It reads the alias file, then reads each table
 * file through openTableFile and compares it row for row with the table of the same name in
 * demo.sqlite. fileRows and sqliteRows turn both stores into lists of "a|b|c" strings, and plain
 * and the SQLite column-type switch give each value the same text form so that QCOMPARE can match
 * the lists. allRows gives raw QVariant rows to the tests that inspect single columns by position.
 * Every helper opens its own table or database on each call, so the tests share no state.
 */
#include "TableRows.h"
#include "db/AliasConfig.h"

#include <QDir>
#include <QSet>
#include <QTest>
#include <sqlite3.h>

// The demo data that the build writes (the demo_data fixture): the table files
// read back, row for row equal to the same tables in demo.sqlite.
namespace {

// Folder of the demo data: the Paradox and xBase files sit in its standard subfolder, while
// demo.sqlite and aliases.ini sit at its top.
const QString kDemo = QStringLiteral(WREN_DEMO_DATA_DIR);

QString standardFile(const QString &name)
{
    return kDemo + QStringLiteral("/standard/") + name;
}

// A value as both stores can give it: dates as ISO text, booleans as 0 and 1.
QString plain(const QVariant &value)
{
    // An invalid QVariant is how a NULL field arrives here. It must print as the same "NULL" text
    // that sqliteRows writes for SQLITE_NULL.
    if (!value.isValid())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        // Uses a space instead of ISO's T between date and time, and drops the milliseconds.
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
        // Fifteen significant digits on both sides: sqliteRows formats SQLITE_FLOAT the same way,
        // so a value such as 1234.56 prints identically in both lists.
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

QStringList fileRows(const QString &fileName)
{
    QStringList rows;
    // Rows come out in scan order, and sqliteRows orders by rowid, so the comparison also checks
    // that the two stores list rows in the same order.
    auto scan = openTableFile(standardFile(fileName))->scan();
    QVector<QVariant> row;
    while (scan->next(row)) {
        QStringList values;
        for (const QVariant &value : row)
            values << plain(value);
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList sqliteRows(const QString &table)
{
    sqlite3 *db = nullptr;
    // Opens read-only. Any failure here ends the whole test run through qFatal rather than failing
    // a single data row.
    const QByteArray path = QFile::encodeName(kDemo + QStringLiteral("/demo.sqlite"));
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("can't open the demo database");
    sqlite3_stmt *statement = nullptr;
    // The table name is double-quoted as an SQL identifier, and ORDER BY rowid gives the insertion
    // order to set against the file's scan order.
    const QByteArray sql = "SELECT * FROM \"" + table.toUtf8() + "\" ORDER BY rowid";
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    QStringList rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList values;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_NULL:
                values << QStringLiteral("NULL");
                break;
            case SQLITE_INTEGER:
                // Integers print as 64-bit decimal numbers, which matches the 0 and 1 that plain
                // gives for booleans.
                values << QString::number(sqlite3_column_int64(statement, i));
                break;
            case SQLITE_FLOAT:
                values << QString::number(sqlite3_column_double(statement, i), 'g', 15);
                break;
            default:
                // Text, and any storage class not handled above, is read back as UTF-8 text.
                values << QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, i)));
            }
        }
        rows << values.join(QLatin1Char('|'));
    }
    // The statement is finalized before the connection is closed, because sqlite3_close refuses a
    // connection that still has unfinalized statements.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

QVector<QVector<QVariant>> allRows(const QString &fileName)
{
    QVector<QVector<QVariant>> rows;
    auto scan = openTableFile(standardFile(fileName))->scan();
    QVector<QVariant> row;
    while (scan->next(row))
        rows << row;
    return rows;
}

} // namespace

class TestDemoData : public QObject {
    Q_OBJECT

private slots:
    void aliasFile();
    void tables_data();
    void tables();
    void joinsDiffer();
    void namesAndMemos();
};

void TestDemoData::aliasFile()
{
    // Expects exactly two aliases, in file order: DEMO for the folder of table files and DEMOSQL
    // for the SQLite database, each with an absolute Path.
    const QList<AliasDefinition> aliases =
        AliasConfig::readFile(kDemo + QStringLiteral("/aliases.ini"));
    QCOMPARE(aliases.size(), 2);
    QCOMPARE(aliases[0].name, QStringLiteral("DEMO"));
    QCOMPARE(aliases[0].driver, QStringLiteral("STANDARD"));
    QCOMPARE(aliases[0].parameters.value(QStringLiteral("Path")),
             QDir(kDemo).absoluteFilePath(QStringLiteral("standard")));
    QCOMPARE(aliases[1].name, QStringLiteral("DEMOSQL"));
    QCOMPARE(aliases[1].driver, QStringLiteral("SQLITE"));
    QCOMPARE(aliases[1].parameters.value(QStringLiteral("Path")),
             QDir(kDemo).absoluteFilePath(QStringLiteral("demo.sqlite")));
}

void TestDemoData::tables_data()
{
    // Each row names a table file, its columns as describeColumns writes them (name:type), and a
    // floor on its row count; .db files are Paradox and .dbf files are xBase.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("minimumRows");
    QTest::newRow("customers") << "customers.db"
                               << QStringList{"CustNo:ftInteger",   "Company:ftString",
                                              "Contact:ftString",   "City:ftString",
                                              "Country:ftString",   "Phone:ftString",
                                              "Balance:ftCurrency", "LastInvoice:ftDate"}
                               << 100;
    QTest::newRow("orders") << "orders.db"
                            << QStringList{"OrderNo:ftInteger",   "CustNo:ftInteger",
                                           "EmpNo:ftInteger",     "SaleDate:ftDate",
                                           "ShipDate:ftDateTime", "AmountPaid:ftCurrency",
                                           "Notes:ftMemo"}
                            << 1000;
    QTest::newRow("employees") << "employees.db"
                               << QStringList{"EmpNo:ftInteger", "LastName:ftString",
                                              "FirstName:ftString", "HireDate:ftDate",
                                              "Salary:ftCurrency"}
                               << 15;
    QTest::newRow("items") << "items.dbf"
                           << QStringList{"OrderNo:ftInteger", "ItemNo:ftInteger",
                                          "PartNo:ftInteger", "Qty:ftInteger", "Discount:ftFloat"}
                           << 1000;
    QTest::newRow("parts") << "parts.dbf"
                           << QStringList{"PartNo:ftInteger",     "VendorNo:ftInteger",
                                          "Description:ftString", "OnHand:ftInteger",
                                          "Cost:ftFloat",         "ListPrice:ftFloat"}
                           << 50;
    QTest::newRow("vendors") << "vendors.dbf"
                             << QStringList{"VendorNo:ftInteger", "VendorName:ftString",
                                            "City:ftString", "Country:ftString",
                                            "Preferred:ftBoolean"}
                             << 12;
}

void TestDemoData::tables()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, columns);
    QFETCH(int, minimumRows);
    QCOMPARE(describeColumns(*openTableFile(standardFile(fileName))), columns);
    const QStringList rows = fileRows(fileName);
    // The floor stops the comparison from passing when both stores are empty or equally cut short.
    QVERIFY(rows.size() >= minimumRows);
    // completeBaseName drops the extension, so customers.db is compared with the table customers.
    QCOMPARE(rows, sqliteRows(QFileInfo(fileName).completeBaseName()));
}

void TestDemoData::joinsDiffer()
{
    // Columns are read by position, as tables_data lists them: customers column 0 is CustNo,
    // orders column 1 is CustNo and orders column 4 is ShipDate.
    QSet<qint64> customers;
    QSet<qint64> ordering;
    for (const auto &row : allRows(QStringLiteral("customers.db")))
        customers << row[0].toLongLong();
    int ordersOfNobody = 0;
    int unshipped = 0;
    for (const auto &row : allRows(QStringLiteral("orders.db"))) {
        ordering << row[1].toLongLong();
        // The bool adds as 0 or 1, so this counts the orders whose customer number matches no
        // customer.
        ordersOfNobody += !customers.contains(row[1].toLongLong());
        unshipped += !row[4].isValid();
    }
    // The data must hold orders without a customer, orders without a ship date and customers
    // without any order, so that inner and outer joins over these tables give different rows.
    QVERIFY(ordersOfNobody > 0);
    QVERIFY(unshipped > 0);
    QVERIFY((customers - ordering).size() > 0);
}

void TestDemoData::namesAndMemos()
{
    QStringList companies;
    for (const auto &row : allRows(QStringLiteral("customers.db")))
        companies << row[1].toString();
    // Company names with an apostrophe and with letters outside ASCII must survive the trip into
    // the table files; column 1 is Company.
    QVERIFY(companies.contains(QStringLiteral("O'Brien Cycles")));
    QVERIFY(companies.contains(QStringLiteral("Müller Fahrradhaus GmbH")));
    QVERIFY(companies.contains(QStringLiteral("Café Zoë Vélos")));

    QStringList vendors;
    for (const auto &row : allRows(QStringLiteral("vendors.dbf")))
        vendors << row[1].toString();
    QVERIFY(vendors.contains(QStringLiteral("D'Arcy & Co.")));

    int longMemos = 0;
    for (const auto &row : allRows(QStringLiteral("orders.db")))
        longMemos += row[6].toString().contains(QStringLiteral("\r\n"));
    QVERIFY(longMemos > 0);

    // regions.csv is read through the same openTableFile. Its column types come from the reader,
    // and the expected row shows a quoted comma kept inside a single value.
    const auto regions = openTableFile(standardFile(QStringLiteral("regions.csv")));
    QCOMPARE(describeColumns(*regions),
             QStringList({"Country:ftString", "Region:ftString", "VatRate:ftFloat",
                          "Currency:ftString", "Since:ftDate"}));
    QVERIFY(readRows(*regions).contains(
        QStringLiteral("'Japan' | 'Asia, Pacific' | 0.1 | 'JPY' | #2012-10-01#")));
}

QTEST_GUILESS_MAIN(TestDemoData)
#include "tst_demodata.moc"
