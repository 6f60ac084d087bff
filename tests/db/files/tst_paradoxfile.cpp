/*
 * Exercises ParadoxWriter together with the Paradox reader behind openTableFile: each table is
 * written to a TempFiles folder, read back through readRows, and compared with its text form.
 * writerRoundTrip covers every field type with edge values, memoSizes the places a memo can land,
 * codePage the encoding of strings, and emptyTable a table with no rows. damaged_data builds one
 * valid table and its .mb blob file with writeSmallTable, then derives broken copies by
 * overwriting bytes at fixed offsets. damaged writes each pair of files and checks that the error
 * names both the table file and the problem.
 */
#include "TableRows.h"
#include "TempFiles.h"
#include "db/files/ParadoxWriter.h"

#include <QTest>
#include <QtEndian>

namespace {

// Little-endian bytes of a 16-bit value, used to patch header words; le32 does the same for 32
// bits.
QByteArray le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Name A20, Qty Long, Notes Memo with 10 bytes in the record: 44-byte records
// in 3 KB blocks after a 2 KB header; the second row's memo lives in the .mb.
constexpr int kHeaderSize = 2048;
// Offset of the second record: 2048 + 6 + 44 = 2098.
constexpr int kSecondRecord = kHeaderSize + 6 + 44;
// Offset inside a record: Name's 20 bytes, Qty's 4 and the memo's 10 in-record bytes give 34,
// leaving the last 10 of the 44 bytes.
constexpr int kMemoPointer = 20 + 4 + 10;

void writeSmallTable(const QString &path)
{
    ParadoxWriter writer(path, {{"Name", ftString, 20}, {"Qty", ftInteger}, {"Notes", ftMemo, 10}});
    writer.append({QStringLiteral("first"), 1, QStringLiteral("short")});
    // This memo has 30 characters; damaged_data later patches in a length of 31 to contradict it.
    writer.append({QStringLiteral("second"), 2, QStringLiteral("a memo too long for the record")});
}

} // namespace

class TestParadoxFile : public QObject {
    Q_OBJECT

private slots:
    void writerRoundTrip();
    void memoSizes_data();
    void memoSizes();
    void codePage();
    void emptyTable();
    void damaged_data();
    void damaged();
};

void TestParadoxFile::writerRoundTrip()
{
    TempFiles files;
    const QString path = files.path(QStringLiteral("all.db"));
    {
        // The braces end the writer's life before openTableFile runs, so reading starts only once
        // the writer is gone.
        ParadoxWriter writer(path, {{"Name", ftString, 12},
                                    {"Long", ftInteger},
                                    {"Short", ftSmallint},
                                    {"Auto", ftAutoInc},
                                    {"Number", ftFloat},
                                    {"Money", ftCurrency},
                                    {"Flag", ftBoolean},
                                    {"Day", ftDate},
                                    {"Clock", ftTime},
                                    {"Stamp", ftDateTime},
                                    {"Notes", ftMemo, 8},
                                    {"Data", ftBlob, 4},
                                    {"Raw", ftBytes, 3}});
        // Row one holds minimum and zero-like values, which must read back as 0, false and
        // midnight rather than NULL; the blob fills 3 of its 4 bytes.
        writer.append({QStringLiteral("Café Zoë"), -5, -3, 1, 0.0, 1234.56, false, QDate(1, 1, 1),
                       QTime(0, 0), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58, 500), Qt::UTC),
                       QStringLiteral("tiny"), QByteArray("\x00\x01\x02", 3),
                       QByteArray("\x07\x08", 2)});
        // Row two holds maxima and a 25-character name, which the 12-character field cuts to 'a
        // name longe'. The empty memo and the empty blob read back as NULL.
        writer.append({QStringLiteral("a name longer than twelve"), 2147483647, 32767, 2, -1.5e-7,
                       -0.01, true, QDate(2024, 2, 29), QTime(23, 59, 59, 999),
                       QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC), QString(), QByteArray(),
                       QByteArray("\x01\x02\x03", 3)});
        // An empty value list gives a row in which every field reads back as NULL.
        writer.append({});
    }
    const auto table = openTableFile(path);
    QCOMPARE(describeColumns(*table),
             QStringList({"Name:ftString", "Long:ftInteger", "Short:ftSmallint", "Auto:ftAutoInc",
                          "Number:ftFloat", "Money:ftCurrency", "Flag:ftBoolean", "Day:ftDate",
                          "Clock:ftTime", "Stamp:ftDateTime", "Notes:ftMemo", "Data:ftBlob",
                          "Raw:ftBytes"}));
    QCOMPARE(table->rowCountHint(), 3);
    // ftBytes has a fixed width, so the 2 bytes of row one come back padded with a zero to 3.
    QCOMPARE(
        readRows(*table),
        QStringList({"'Café Zoë' | -5 | -3 | 1 | 0 | 1234.56 | false | #0001-01-01# | "
                     "@00:00:00.000 | #1999-12-31 23:59:58.500# | 'tiny' | x'000102' | x'070800'",
                     "'a name longe' | 2147483647 | 32767 | 2 | -1.5e-07 | -0.01 | true | "
                     "#2024-02-29# | @23:59:59.999 | #0001-01-01 00:00:00.000# | NULL | NULL | "
                     "x'010203'",
                     "NULL | NULL | NULL | NULL | NULL | NULL | NULL | NULL | NULL | NULL | "
                     "NULL | NULL | NULL"}));
}

void TestParadoxFile::memoSizes_data()
{
    QTest::addColumn<int>("size");
    // Sizes are measured against the memo field's 10 in-record bytes: exactly fitting, one byte
    // over, and then larger sizes named by where the text lands.
    QTest::newRow("in the record") << 10;
    QTest::newRow("one byte past the record") << 11;
    QTest::newRow("shared block") << 700;
    QTest::newRow("block of its own") << 3000;
    QTest::newRow("several blocks") << 20000;
}

void TestParadoxFile::memoSizes()
{
    QFETCH(int, size);
    TempFiles files;
    const QString path = files.path(QStringLiteral("memo.db"));
    QString text;
    // Repeats the digits 0 to 9 until the size is reached; for example, 11 gives 01234567890.
    for (int i = 0; text.size() < size; ++i)
        text += QString::number(i % 10);
    {
        ParadoxWriter writer(path, {{"Id", ftInteger}, {"Notes", ftMemo, 10}});
        writer.append({1, text});
        // The second row holds half the text, so two memos of different sizes share the blob file;
        // for a size of 11 the second memo has 5 characters.
        writer.append({2, text.left(size / 2)});
    }
    QCOMPARE(readRows(*openTableFile(path)),
             QStringList({"1 | '" + text + "'", "2 | '" + text.left(size / 2) + "'"}));
}

void TestParadoxFile::codePage()
{
    TempFiles files;
    const QString path = files.path(QStringLiteral("cp.db"));
    {
        // The third argument is the code page, which the test then finds as a little-endian 16-bit
        // word at header offset 0x6A.
        ParadoxWriter writer(path, {{"City", ftString, 10}, {"Notes", ftMemo, 4}}, 852);
        writer.append({QStringLiteral("Łódź"), QStringLiteral("Kraków, Poznań")});
    }
    const QByteArray bytes = files.read(QStringLiteral("cp.db"));
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 0x6A), 852);
    QVERIFY(bytes.contains(QByteArray("\x9D\xA2"
                                      "d"
                                      "\xAB"))); // Łódź in code page 852
    QCOMPARE(readRows(*openTableFile(path)), QStringList("'Łódź' | 'Kraków, Poznań'"));
}

void TestParadoxFile::emptyTable()
{
    TempFiles files;
    const QString path = files.path(QStringLiteral("empty.db"));
    // A temporary writer, built and destroyed within one statement, leaves a table that has fields
    // but no rows.
    ParadoxWriter(path, {{"Name", ftString, 10}});
    const auto table = openTableFile(path);
    QCOMPARE(table->rowCountHint(), 0);
    QCOMPARE(readRows(*table), QStringList());
}

void TestParadoxFile::damaged_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QByteArray>("blobs");
    QTest::addColumn<QString>("problem");

    TempFiles files;
    writeSmallTable(files.path(QStringLiteral("t.db")));
    const QByteArray valid = files.read(QStringLiteral("t.db"));
    const QByteArray blobs = files.read(QStringLiteral("t.mb"));
    // Reads the second row's pointer and clears its low byte to get the offset in the blob file;
    // the "blob block type" row overwrites the byte found there.
    const quint32 blobOffset =
        qFromLittleEndian<quint32>(valid.constData() + kSecondRecord + kMemoPointer) & 0xFFFFFF00;
    // 0x78 plus 3 two-byte entries, 4 bytes and 3 four-byte entries gives offset 142 for the table
    // name; the name's 261 bytes then put the field names at 403.
    const int tableName = 0x78 + 3 * 2 + 4 + 3 * 4;
    const int fieldNames = tableName + 261;

    // The three truncation rows end the file inside the fixed header, inside the declared
    // 2048-byte header, and 100 bytes short of its blocks.
    QTest::newRow("truncated header")
        << valid.left(50) << blobs << "the header ends before its fixed part";
    QTest::newRow("header past the end")
        << valid.left(1000) << blobs << "the header claims 2048 bytes, the file has 1000";
    QTest::newRow("blocks cut short")
        << valid.chopped(100) << blobs << "the file is shorter than its header says";
    QTest::newRow("index file") << patched(valid, 4, "\x01") << blobs
                                << "is not a Paradox table (file type 1";
    QTest::newRow("unknown version")
        << patched(valid, 0x39, "\x02") << blobs << "unknown version 2";
    QTest::newRow("block size") << patched(valid, 5, "\x05") << blobs
                                << "impossible block size of 5 KB";
    QTest::newRow("no field") << patched(valid, 0x21, le16(0)) << blobs
                              << "impossible number of fields (0)";
    // Offset 0 is patched to 45, which contradicts the 44 bytes that the three fields take.
    QTest::newRow("record size mismatch")
        << patched(valid, 0, le16(45)) << blobs
        << "the fields take 44 bytes but the header gives records of 45";
    QTest::newRow("field type") << patched(valid, 0x78, "\x30") << blobs
                                << "field 1 has the impossible type 48 with size 20";
    // Filling the whole 261-byte name area with 'x' leaves no terminator inside it; the field
    // names get 400 bytes of 'x' for the same reason.
    QTest::newRow("table name not ended") << patched(valid, tableName, QByteArray(261, 'x'))
                                          << blobs << "the header holds no complete table name";
    QTest::newRow("field name not ended") << patched(valid, fieldNames, QByteArray(400, 'x'))
                                          << blobs << "the header holds no complete field name";
    // The file has a single block, so a chain that points at block 9 leaves the file.
    QTest::newRow("chain leaves the file")
        << patched(valid, 0x0E, le16(9)) << blobs << "the block chain points to block 9 of 1";
    // The first block, at offset 2048, is patched so that its chain leads back to block 1.
    QTest::newRow("chain in a circle")
        << patched(valid, kHeaderSize, le16(1)) << blobs << "the block chain runs in a circle";
    QTest::newRow("block overfull") << patched(valid, kHeaderSize + 4, le16(0x7000)) << blobs
                                    << "block 1 claims more records than it can hold";
    QTest::newRow("record count") << patched(valid, 6, le32(5)) << blobs
                                  << "the header announces 5 records, its blocks hold 2";
    QTest::newRow("encrypted") << patched(valid, 0x25, le32(0x12345678)) << blobs
                               << "is password-protected";
    // An empty blobs value makes damaged skip writing t.mb, so the blob file is absent.
    QTest::newRow("blob file missing") << valid << QByteArray() << "The blob file of table file";
    QTest::newRow("blob header cut")
        << valid << blobs.left(100) << "blob file t.mb: its header is incomplete";
    // 0x7FFFF0FF with its low byte cleared, as blobOffset above does, is 0x7FFFF000 = 2147479552,
    // the offset named in the message.
    QTest::newRow("blob pointer outside")
        << patched(valid, kSecondRecord + kMemoPointer, le32(0x7FFFF0FF)) << blobs
        << "blob file t.mb: a value points to offset 2147479552, outside the file";
    QTest::newRow("blob block type")
        << valid << patched(blobs, int(blobOffset), "\x07") << "holds no value";
    // The word four bytes past the pointer is set to 31, a length that the stored 30-character
    // memo does not match.
    QTest::newRow("blob length") << patched(valid, kSecondRecord + kMemoPointer + 4, le32(31))
                                 << blobs << "has another length";
}

void TestParadoxFile::damaged()
{
    QFETCH(QByteArray, table);
    QFETCH(QByteArray, blobs);
    QFETCH(QString, problem);
    TempFiles files;
    if (!blobs.isEmpty())
        files.write(QStringLiteral("t.mb"), blobs);
    // The blob file is written first, then the table. The message must contain the table's native
    // path as well as the problem text.
    const QString message = readError(files.write(QStringLiteral("t.db"), table));
    QVERIFY2(message.contains(QDir::toNativeSeparators(files.path(QStringLiteral("t.db")))),
             qPrintable(message));
    QVERIFY2(message.contains(problem), qPrintable(message));
}

QTEST_GUILESS_MAIN(TestParadoxFile)
#include "tst_paradoxfile.moc"
