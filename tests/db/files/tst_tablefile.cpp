/*
 * Runs the three table formats through the same openTableFile interface. writeTable produces one
 * 40-row table in the chosen format, and the data-driven tests check cursors, scans and damaged
 * files on each format. refused and isTableFileName cover the other side: files and names that are
 * not accepted as tables, and the message each refusal carries. formats_data supplies the rows for
 * three tests through their _data slots.
 */
#include "TableRows.h"
#include "TempFiles.h"
#include "db/files/DbfWriter.h"
#include "db/files/ParadoxWriter.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

constexpr int kRows = 40;

// Memos of several lengths, some empty, some past what a record holds.
QString memoText(int i)
{
    // Repeats "memo i " i % 7 * 9 times: i = 3 gives 27 copies, or 189 characters, while every
    // multiple of 7 gives an empty memo.
    return QStringLiteral("memo %1 ").arg(i).repeated(i % 7 * 9);
}

// The same small table as Paradox (with a .mb), xBase (with a .fpt) or CSV.
QString writeTable(const TempFiles &files, const QString &format)
{
    // The extension names the format: db and dbf go to the writers, and anything else becomes CSV
    // text.
    const QString path = files.path(QStringLiteral("numbers.") + format);
    if (format == QLatin1String("db")) {
        ParadoxWriter writer(path,
                             {{"Id", ftInteger}, {"Name", ftString, 12}, {"Notes", ftMemo, 10}});
        for (int i = 1; i <= kRows; ++i)
            writer.append({i, QStringLiteral("name %1").arg(i), memoText(i)});
    } else if (format == QLatin1String("dbf")) {
        // xBase fields are given by type letter: Id is numeric with width 6, Name is a
        // 12-character field, and Notes is a memo in the FoxPro style.
        DbfWriter writer(path, {{"Id", 'N', 6}, {"Name", 'C', 12}, {"Notes", 'M'}},
                         DbfWriter::MemoStyle::FoxPro);
        for (int i = 1; i <= kRows; ++i)
            writer.append({i, QStringLiteral("name %1").arg(i), memoText(i)});
    } else {
        QByteArray csv = "Id,Name,Notes\n";
        for (int i = 1; i <= kRows; ++i)
            csv += QStringLiteral("%1,name %1,\"%2\"\n").arg(i).arg(memoText(i)).toUtf8();
        files.write(QStringLiteral("numbers.csv"), csv);
    }
    return path;
}

} // namespace

class TestTableFile : public QObject {
    Q_OBJECT

private slots:
    void refused_data();
    void refused();
    void isTableFileName_data();
    void isTableFileName();
    void formats_data();
    void severalCursorsAtOnce();
    void severalCursorsAtOnce_data() { formats_data(); }
    void scanOutlivesTable();
    void scanOutlivesTable_data() { formats_data(); }
    void damagedNeverCrashes();
    void damagedNeverCrashes_data() { formats_data(); }
};

void TestTableFile::refused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    // %1 in each problem stands for the native path; rows without %1 check only part of the
    // message.
    QTest::newRow("missing") << "absent.dbf" << QByteArray() << "Table file %1 does not exist";
    QTest::newRow("folder") << "folder.db" << QByteArray() << "%1 is a folder, not a table file";
    // A file that starts with SQLite's header but has a .db extension must be told apart from a
    // Paradox table.
    QTest::newRow("SQLite file named .db")
        << "orders.db" << QByteArray("SQLite format 3\0\x10\0", 19).leftJustified(100, '\0')
        << "%1 is a database that holds several tables, not a table file: add it as an alias "
           "(driver SQLITE) instead";
    QTest::newRow("Access file")
        << "sales.mdb" << QByteArray("\0\x01\0\0Standard Jet DB\0", 20).leftJustified(100, '\0')
        << "(driver MSACCESS)";
    QTest::newRow("Access 2007 file")
        << "sales.accdb" << QByteArray("anything") << "(driver MSACCESS)";
    QTest::newRow("other extension")
        << "notes.txt" << QByteArray("a,b\n")
        << "%1 is not a table file: Paradox (.db), xBase (.dbf) and CSV "
           "(.csv) files can be read";
}

void TestTableFile::refused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    TempFiles files;
    const QString path = files.path(name);
    // Folder rows get a directory at the path, absent rows get nothing, and every other row gets a
    // file holding the given bytes.
    if (name.startsWith(QLatin1String("folder")))
        QDir().mkpath(path);
    else if (!name.startsWith(QLatin1String("absent")))
        files.write(name, content);
    // Opening must throw DatabaseError; reaching QFAIL means that openTableFile returned normally.
    try {
        openTableFile(path);
        QFAIL("the file opened");
    } catch (const DatabaseError &error) {
        QVERIFY2(error.message().contains(problem.arg(QDir::toNativeSeparators(path))),
                 qPrintable(error.message()));
    }
}

void TestTableFile::isTableFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");
    // Only the last suffix counts, and it is compared without regard to case.
    QTest::newRow("db") << "orders.db" << true;
    QTest::newRow("DBF") << "/data/PARTS.DBF" << true;
    QTest::newRow("csv") << "regions.Csv" << true;
    QTest::newRow("mdb") << "sales.mdb" << false;
    QTest::newRow("memo") << "orders.mb" << false;
    QTest::newRow("no extension") << "db" << false;
    QTest::newRow("dbf inside") << "orders.dbf.bak" << false;
}

void TestTableFile::isTableFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, expected);
    QCOMPARE(::isTableFileName(name), expected);
}

void TestTableFile::formats_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("Paradox") << "db";
    QTest::newRow("xBase") << "dbf";
    QTest::newRow("CSV") << "csv";
}

void TestTableFile::severalCursorsAtOnce()
{
    QFETCH(QString, format);
    TempFiles files;
    const auto table = openTableFile(writeTable(files, format));
    // A self-join by nested loops: the inner cursor runs while the outer one stands.
    auto outer = table->cursor();
    int pairs = 0;
    while (outer->next()) {
        const qint64 id = outer->value(0).toLongLong();
        auto inner = table->cursor();
        while (inner->next()) {
            const qint64 innerId = inner->value(0).toLongLong();
            if (innerId % kRows == (id + 1) % kRows) {
                QCOMPARE(inner->value(2).toString(), memoText(int(innerId)));
                ++pairs;
            }
        }
        // Read after the inner loop has finished: the outer cursor's row must not have been
        // changed by the inner cursor.
        QCOMPARE(outer->value(1).toString(), QStringLiteral("name %1").arg(id));
    }
    QCOMPARE(pairs, kRows);
}

void TestTableFile::scanOutlivesTable()
{
    QFETCH(QString, format);
    TempFiles files;
    // The table from openTableFile is a temporary held by no variable, so only the scan is kept;
    // its ids must still run from 1 to 40 in order.
    auto scan = openTableFile(writeTable(files, format))->scan();
    QVector<QVariant> row;
    int rows = 0;
    while (scan->next(row))
        QCOMPARE(row[0].toLongLong(), ++rows);
    QCOMPARE(rows, kRows);
}

// A damaged file may be refused with DatabaseError (readError) but must never
// crash or read out of bounds; run under valgrind to see the latter.
void TestTableFile::damagedNeverCrashes()
{
    QFETCH(QString, format);
    TempFiles files;
    const QString path = writeTable(files, format);
    const QString name = QFileInfo(path).fileName();
    const QString memoName = format == QLatin1String("db") ? QStringLiteral("numbers.mb")
                                                           : QStringLiteral("numbers.fpt");
    const QByteArray table = files.read(name);
    const QByteArray memo = format == QLatin1String("csv") ? QByteArray() : files.read(memoName);

    // Truncates the table in steps of 19 bytes and then the memo file in steps of 31, restoring
    // each original before the next phase. The result of readError is not checked.
    for (int length = 0; length < table.size(); length += 19) {
        files.write(name, table.left(length));
        readError(path);
    }
    files.write(name, table);
    for (int length = 0; length < memo.size(); length += 31) {
        files.write(memoName, memo.left(length));
        readError(path);
    }
    if (!memo.isEmpty())
        files.write(memoName, memo);

    // A fixed seed makes every run garble the same bytes. Each of the 250 rounds sets 1 to 4
    // random bytes of the intact table to random values.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 250; ++round) {
        QByteArray garbled = table;
        const int flips = 1 + random.bounded(4);
        for (int i = 0; i < flips; ++i)
            garbled[random.bounded(int(garbled.size()))] = char(random.bounded(256));
        files.write(name, garbled);
        readError(path);
    }
}

QTEST_GUILESS_MAIN(TestTableFile)
#include "tst_tablefile.moc"
