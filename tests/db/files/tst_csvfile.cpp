/*
 * Writes CSV text to a temporary t.csv, opens it with openTableFile and checks the column names
 * and types it infers, its row count and every value as readRows renders them. A second test
 * checks that damaged text fails to open with a message naming the file and the problem. A
 * column's type depends on all of its values: the rows show integers widening to ftLargeint or
 * ftFloat, dates widening to ftDateTime, and anything that fits no type making the column
 * ftString.
 */
#include "TableRows.h"
#include "TempFiles.h"

#include <QTest>

class TestCsvFile : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void damaged_data();
    void damaged();
};

void TestCsvFile::read_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("rows");

    // A T and a trailing Z are accepted in timestamps, and milliseconds are kept.
    QTest::newRow("types") << QByteArray("Id,Price,Day,Stamp,Name\n"
                                         "1,2.5,2020-01-02,2020-01-02 10:11:12,Anna\n"
                                         "-7,3,1999-12-31,2021-02-03T04:05:06.789Z,Bo\n")
                           << QStringList{"Id:ftInteger", "Price:ftFloat", "Day:ftDate",
                                          "Stamp:ftDateTime", "Name:ftString"}
                           << QStringList{
                                  "1 | 2.5 | #2020-01-02# | #2020-01-02 10:11:12.000# | 'Anna'",
                                  "-7 | 3 | #1999-12-31# | #2021-02-03 04:05:06.789# | 'Bo'"};
    QTest::newRow("quoting") << QByteArray(
                                    "a,b\n\"x, y\",\"say \"\"hi\"\"\"\n\"two\nlines\",plain\n")
                             << QStringList{"a:ftString", "b:ftString"}
                             << QStringList{"'x, y' | 'say \"hi\"'", "'two\nlines' | 'plain'"};
    // The UTF-8 byte-order mark is dropped, so the first column is named a.
    QTest::newRow("CRLF and byte-order mark")
        << QByteArray("\xEF\xBB\xBF"
                      "a,b\r\n1,2\r\n")
        << QStringList{"a:ftInteger", "b:ftInteger"} << QStringList{"1 | 2"};
    // A bare CR also ends a line.
    QTest::newRow("lone CR") << QByteArray("a\r1\r2\r") << QStringList{"a:ftInteger"}
                             << QStringList{"1", "2"};
    // The header line picks the separator: with a semicolon there, the comma in 1,5 is ordinary
    // text.
    QTest::newRow("semicolons") << QByteArray("a;b\n1,5;x\n")
                                << QStringList{"a:ftString", "b:ftString"}
                                << QStringList{"'1,5' | 'x'"};
    QTest::newRow("tabs") << QByteArray("a\tb\n1\t2\n") << QStringList{"a:ftInteger", "b:ftInteger"}
                          << QStringList{"1 | 2"};
    // An empty field reads as NULL in both number and text columns.
    QTest::newRow("empty is NULL") << QByteArray("a,b,c\n1,,x\n,2,\n")
                                   << QStringList{"a:ftInteger", "b:ftInteger", "c:ftString"}
                                   << QStringList{"1 | NULL | 'x'", "NULL | 2 | NULL"};
    QTest::newRow("missing trailing fields")
        << QByteArray("a,b,c\n1\n2,3\n") << QStringList{"a:ftInteger", "b:ftInteger", "c:ftString"}
        << QStringList{"1 | NULL | NULL", "2 | 3 | NULL"};
    // Surplus fields are ignored while empty; a non-empty one fails, as in too many fields below.
    QTest::newRow("extra empty fields")
        << QByteArray("a,b\n1,2,,\n") << QStringList{"a:ftInteger", "b:ftInteger"}
        << QStringList{"1 | 2"};
    // Empty lines, LF or CRLF, are skipped and not counted as rows.
    QTest::newRow("blank lines") << QByteArray("a\n\n1\n\r\n2\n\n") << QStringList{"a:ftInteger"}
                                 << QStringList{"1", "2"};
    QTest::newRow("no final line break")
        << QByteArray("a\n1") << QStringList{"a:ftInteger"} << QStringList{"1"};
    // One value with a leading zero makes the whole column text, so 10 also comes back quoted.
    QTest::newRow("leading zero is text")
        << QByteArray("zip\n007\n10\n") << QStringList{"zip:ftString"}
        << QStringList{"'007'", "'10'"};
    // 3000000000 doesn't fit 32 bits, so the column becomes ftLargeint.
    QTest::newRow("wide integers") << QByteArray("n\n1\n3000000000\n")
                                   << QStringList{"n:ftLargeint"} << QStringList{"1", "3000000000"};
    // Mixed integers and floats give ftFloat, and 1e3 reads as 1000.
    QTest::newRow("integers and floats")
        << QByteArray("n\n1\n2.5\n1e3\n") << QStringList{"n:ftFloat"}
        << QStringList{"1", "2.5", "1000"};
    // A date among timestamps gives ftDateTime, the date taking midnight; a timestamp without
    // seconds gets :00.
    QTest::newRow("dates and timestamps")
        << QByteArray("d\n2020-01-02\n2020-01-03 04:05\n") << QStringList{"d:ftDateTime"}
        << QStringList{"#2020-01-02 00:00:00.000#", "#2020-01-03 04:05:00.000#"};
    // A well-formed but nonexistent date leaves the column as text.
    QTest::newRow("impossible date") << QByteArray("d\n2020-02-30\n") << QStringList{"d:ftString"}
                                     << QStringList{"'2020-02-30'"};
    QTest::newRow("number with blanks")
        << QByteArray("n\n 12 \n") << QStringList{"n:ftInteger"} << QStringList{"12"};
    // An empty header name becomes Field plus its 1-based position, here Field2. A name repeating
    // an earlier one in another letter case gets _2. Blanks around a name are trimmed. With no
    // records, rowCountHint must be 0.
    QTest::newRow("header names") << QByteArray("Name,,name, Qty \n")
                                  << QStringList{"Name:ftString", "Field2:ftString",
                                                 "name_2:ftString", "Qty:ftString"}
                                  << QStringList{};
    // Quotes inside an unquoted field are kept as they are.
    QTest::newRow("quote inside a field")
        << QByteArray("a\nsay \"hi\"\n") << QStringList{"a:ftString"}
        << QStringList{"'say \"hi\"'"};
    // Text after a closing quote is appended to the quoted part.
    QTest::newRow("text after a closing quote")
        << QByteArray("a\n\"ab\"cd\n") << QStringList{"a:ftString"} << QStringList{"'abcd'"};
    QTest::newRow("UTF-8") << QByteArray("name\nCaf\xC3\xA9\n") << QStringList{"name:ftString"}
                           << QStringList{"'Café'"};
    // Bytes that aren't valid UTF-8 still read, giving the same text as the UTF-8 row.
    QTest::newRow("Windows-1252") << QByteArray("name\nCaf\xE9\n") << QStringList{"name:ftString"}
                                  << QStringList{"'Café'"};
}

void TestCsvFile::read()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, rows);
    TempFiles files;
    const auto table = openTableFile(files.write(QStringLiteral("t.csv"), content));
    QCOMPARE(describeColumns(*table), columns);
    // The hint must equal the rows actually read, blank lines excluded.
    QCOMPARE(table->rowCountHint(), rows.size());
    QCOMPARE(readRows(*table), rows);
}

void TestCsvFile::damaged_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    QTest::newRow("empty") << QByteArray() << "it is empty; its first line must name the columns";
    QTest::newRow("blank lines only") << QByteArray("\n\r\n") << "it is empty";
    QTest::newRow("quote never closed") << QByteArray("a,b\n1,2\n\"open,3\n4,5\n")
                                        << "the quoted field that starts on line 3 is never closed";
    QTest::newRow("too many fields") << QByteArray("a,b\n\"x\ny\",1\n1,2,3\n")
                                     << "the record on line 4 has 3 fields, the header names 2";
}

void TestCsvFile::damaged()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    TempFiles files;
    const QString path = files.write(QStringLiteral("t.csv"), content);
    try {
        openTableFile(path);
        QFAIL("the file opened");
    } catch (const DatabaseError &error) {
        // The message must name the file with the platform's separators.
        QVERIFY2(error.message().contains(QDir::toNativeSeparators(path)),
                 qPrintable(error.message()));
        QVERIFY2(error.message().contains(problem), qPrintable(error.message()));
    }
}

QTEST_GUILESS_MAIN(TestCsvFile)
#include "tst_csvfile.moc"
