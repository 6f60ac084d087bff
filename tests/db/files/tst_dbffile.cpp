/*
 * Tests reading xBase tables through openTableFile. Tables written by DbfWriter in each memo style
 * are read back. Hand-built ones from DbfBytes cover Visual FoxPro binary types and null flags,
 * language drivers, stored forms of single values, deleted records, and damaged headers or memo
 * files. Rows are compared as readRows renders them. For damaged files, readError must return a
 * message naming the .dbf and the problem. A memo file shares the table's base name and is written
 * before the table is opened.
 */
#include "DbfBytes.h"
#include "TableRows.h"
#include "TempFiles.h"
#include "db/files/DbfWriter.h"

#include <QTest>

namespace {

// Pads with spaces, or cuts, to exactly width bytes, the fixed size of a character field.
QByteArray field(const char *text, int width)
{
    return QByteArray(text).leftJustified(width, ' ', true);
}

// A FoxPro table (Name C10, Qty N4, Notes M) and its .fpt with one memo in block 8.
DbfBytes foxProTable()
{
    DbfBytes table;
    table.version = 0xF5;
    table.fields = {{"Name", 'C', 10}, {"Qty", 'N', 4}, {"Notes", 'M', 10}};
    // Each record is a space flag for a live record, then Name 10, Qty 4 and Notes 10 bytes, 25 in
    // all; the first memo pointer is block 8, the second blank.
    table.records = {" " + field("first", 10) + "   1" + field("         8", 10),
                     " " + field("second", 10) + "    " + field("", 10)};
    return table;
}

QByteArray foxProMemo(const QByteArray &text)
{
    // A 512-byte header holding the next free block, 9, at offset 0 and the block size, 64, at
    // offset 6, both big-endian; block 8 thus starts at byte 512, right after it.
    QByteArray memo(512, '\0');
    qToBigEndian<quint32>(9, memo.data());
    qToBigEndian<quint16>(64, memo.data() + 6);
    // The block begins with its type, 1, then the text's length.
    QByteArray block(8, '\0');
    qToBigEndian<quint32>(1, block.data());
    qToBigEndian<quint32>(quint32(text.size()), block.data() + 4);
    // Pads to a multiple of 64: for the 9 bytes of memo text, 8 + 9 = 17, so 64 - 17 = 47 zero
    // bytes follow.
    return memo + block + text + QByteArray(64 - (8 + text.size()) % 64, '\0');
}

} // namespace

class TestDbfFile : public QObject {
    Q_OBJECT

private slots:
    void writerRoundTrip_data();
    void writerRoundTrip();
    void visualFoxProTypes();
    void codePages_data();
    void codePages();
    void storedForms_data();
    void storedForms();
    void allRecordsDeleted();
    void damaged_data();
    void damaged();
};

void TestDbfFile::writerRoundTrip_data()
{
    QTest::addColumn<int>("memoStyle");
    QTest::addColumn<QString>("memoSuffix");
    QTest::newRow("dBase III .dbt") << int(DbfWriter::MemoStyle::DBase3) << "dbt";
    QTest::newRow("dBase IV .dbt") << int(DbfWriter::MemoStyle::DBase4) << "dbt";
    QTest::newRow("FoxPro .fpt") << int(DbfWriter::MemoStyle::FoxPro) << "fpt";
}

void TestDbfFile::writerRoundTrip()
{
    QFETCH(int, memoStyle);
    QFETCH(QString, memoSuffix);
    TempFiles files;
    const QString path = files.path(QStringLiteral("parts.dbf"));
    // 1600 characters with non-ASCII letters, far longer than the other memos.
    const QString longMemo = QStringLiteral("Zoë ").repeated(400);
    {
        // The writer lives in its own scope, so it is destroyed after finish() and before the
        // files are checked and read.
        DbfWriter writer(path,
                         {{"Name", 'C', 20},
                          {"Qty", 'N', 5},
                          {"Big", 'N', 12},
                          {"Price", 'N', 10, 2},
                          {"Ratio", 'F', 12, 4},
                          {"Born", 'D'},
                          {"Active", 'L'},
                          {"Notes", 'M'}},
                         DbfWriter::MemoStyle(memoStyle), 850);
        // Big's value needs more than 32 bits and reads back as ftLargeint.
        writer.append({QStringLiteral("Müller"), 5, 123456789012LL, 12.5, 0.25, QDate(2020, 1, 31),
                       true, QStringLiteral("Line one\r\nLine two, ü")});
        // The true second argument appends this record as deleted: readRows skips it, yet
        // rowCountHint counts all 4 appended records.
        writer.append({QStringLiteral("Deleted"), 1, 1, 1.0, 1.0, QDate(2020, 1, 1), false,
                       QStringLiteral("gone")},
                      true);
        // Only Name is given, so every other field reads back as NULL.
        writer.append({QStringLiteral("O'Brien")});
        // Zero, negatives, an empty name and an 1899 date, which must not turn into NULL.
        writer.append({QString(), 0, -1, -0.5, -2.0, QDate(1899, 12, 30), false, longMemo});
        writer.finish();
    }
    QVERIFY(QFile::exists(files.path(QStringLiteral("parts.") + memoSuffix)));

    const auto table = openTableFile(path);
    QCOMPARE(describeColumns(*table),
             QStringList({"Name:ftString", "Qty:ftInteger", "Big:ftLargeint", "Price:ftFloat",
                          "Ratio:ftFloat", "Born:ftDate", "Active:ftBoolean", "Notes:ftMemo"}));
    QCOMPARE(table->rowCountHint(), 4);
    QCOMPARE(readRows(*table),
             QStringList({"'Müller' | 5 | 123456789012 | 12.5 | 0.25 | #2020-01-31# | true | "
                          "'Line one\r\nLine two, ü'",
                          "'O'Brien' | NULL | NULL | NULL | NULL | NULL | NULL | NULL",
                          "'' | 0 | -1 | -0.5 | -2 | #1899-12-30# | false | '" + longMemo + "'"}));
}

void TestDbfFile::visualFoxProTypes()
{
    DbfBytes table;
    table.version = 0x30;
    table.languageDriver = 0x03;
    // 263 bytes after the descriptors; build() adds them to the header length.
    table.backlinkSize = 263;
    // _NullFlags bits: Code's NULL bit 0, Nick's length bit 1 and NULL bit 2.
    table.fields = {{"Id", 'I', 4},
                    {"Amount", 'Y', 8},
                    {"Ratio", 'B', 8},
                    {"Stamp", 'T', 8},
                    {"Code", 'C', 5, 0, 0x02},
                    {"Nick", 'V', 10, 0, 0x02},
                    {"Notes", 'M', 4},
                    {"_NullFlags", '0', 1, 0, 0x05}};
    const auto record = [](qint32 id, qint64 amount, double ratio, qint32 day, qint32 ms,
                           const QByteArray &code, const QByteArray &nick, quint32 memo,
                           quint8 nullFlags) {
        // One flag byte plus 48 bytes of fields. The offsets below count from after the flag: Id
        // 0, Amount 4, Ratio 12, Stamp 20, Code 28, Nick 33, Notes 43, _NullFlags 47.
        QByteArray bytes(1 + 4 + 8 + 8 + 8 + 5 + 10 + 4 + 1, '\0');
        char *p = bytes.data();
        *p++ = ' ';
        qToLittleEndian<qint32>(id, p);
        qToLittleEndian<qint64>(amount, p + 4);
        qToLittleEndian<double>(ratio, p + 12);
        // Stamp is a Julian day number followed by milliseconds since midnight.
        qToLittleEndian<qint32>(day, p + 20);
        qToLittleEndian<qint32>(ms, p + 24);
        std::copy(code.cbegin(), code.cend(), p + 28);
        std::copy(nick.cbegin(), nick.cend(), p + 33);
        qToLittleEndian<quint32>(memo, p + 43);
        p[47] = char(nullFlags);
        return bytes;
    };
    const qint32 day = qint32(QDate(2021, 3, 4).toJulianDay());
    // Row 1 has flags 0x02, so Nick's last byte gives its length, 3. Amount 123456 reads as
    // 12.3456. The stamp is (10·3600 + 11·60 + 12)·1000 + 345 = 36672345 ms. Row 2 has flags 0x05,
    // making Code and Nick NULL; day 0 and memo pointer 0 give NULL too. Row 3 has no flags, so
    // Nick keeps all 10 bytes, and -99990000 reads as -9999.
    table.records = {
        record(7, 123456, 2.5, day, (10 * 3600 + 11 * 60 + 12) * 1000 + 345, "AB   ",
               QByteArray("Zo\xEB", 3) + QByteArray(6, '\0') + '\x03', 8, 0x02),
        record(-1, 0, -0.5, 0, 0, "     ", QByteArray(10, '\0'), 0, 0x05),
        record(2147483647, -99990000, 0, day, 0, "x    ", "abcdefghij", 0, 0x00),
    };
    TempFiles files;
    files.write(QStringLiteral("vfp.fpt"), foxProMemo("memo text"));
    const auto file = openTableFile(files.write(QStringLiteral("vfp.dbf"), table.build()));
    // _NullFlags is not listed among the columns.
    QCOMPARE(describeColumns(*file),
             QStringList({"Id:ftInteger", "Amount:ftCurrency", "Ratio:ftFloat", "Stamp:ftDateTime",
                          "Code:ftString", "Nick:ftString", "Notes:ftMemo"}));
    QCOMPARE(
        readRows(*file),
        QStringList({"7 | 12.3456 | 2.5 | #2021-03-04 10:11:12.345# | 'AB' | 'Zoë' | 'memo text'",
                     "-1 | 0 | -0.5 | NULL | NULL | NULL | NULL",
                     "2147483647 | -9999 | 0 | #2021-03-04 00:00:00.000# | 'x' | 'abcdefghij' | "
                     "NULL"}));
}

void TestDbfFile::codePages_data()
{
    QTest::addColumn<int>("driver");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("437") << 0x01
                         << QByteArray("\x81"
                                       "ber\x9D")
                         << QStringLiteral("über¥");
    QTest::newRow("850") << 0x02
                         << QByteArray("\x81"
                                       "ber\x9D")
                         << QStringLiteral("überØ");
    QTest::newRow("852") << 0x64 << QByteArray("Pozna\xE4") << QStringLiteral("Poznań");
    QTest::newRow("866") << 0x65 << QByteArray("\x8C\xAE\xE1\xAA\xA2\xA0")
                         << QStringLiteral("Москва");
    QTest::newRow("1250") << 0xC8 << QByteArray("Plze\xF2") << QStringLiteral("Plzeň");
    QTest::newRow("1251") << 0xC9 << QByteArray("\xCC\xEE\xF1\xEA\xE2\xE0")
                          << QStringLiteral("Москва");
    QTest::newRow("1252") << 0x03 << QByteArray("Caf\xE9 \x80") << QStringLiteral("Café €");
    // With driver 0, valid UTF-8 bytes are read as UTF-8, and other bytes still give the expected
    // text.
    QTest::newRow("none, UTF-8 bytes")
        << 0x00 << QByteArray("Caf\xC3\xA9") << QStringLiteral("Café");
    QTest::newRow("none, other bytes") << 0x00 << QByteArray("Caf\xE9") << QStringLiteral("Café");
    QTest::newRow("no table (936)") << 0x4D << QByteArray("Caf\xC3\xA9") << QStringLiteral("Café");
}

void TestDbfFile::codePages()
{
    QFETCH(int, driver);
    QFETCH(QByteArray, stored);
    QFETCH(QString, expected);
    DbfBytes table;
    table.languageDriver = quint8(driver);
    table.fields = {{"Name", 'C', 12}};
    // Trailing space padding is trimmed on reading, so only the decoded text remains.
    table.records = {" " + stored.leftJustified(12, ' ')};
    TempFiles files;
    QCOMPARE(readRows(*openTableFile(files.write(QStringLiteral("t.dbf"), table.build()))),
             QStringList(QLatin1Char('\'') + expected + QLatin1Char('\'')));
}

void TestDbfFile::storedForms_data()
{
    QTest::addColumn<char>("type");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("expected");
    // Blank, zero or nonexistent dates read as NULL rather than raising an error.
    QTest::newRow("blank date") << 'D' << 0 << QByteArray("        ") << "NULL";
    QTest::newRow("zero date") << 'D' << 0 << QByteArray("00000000") << "NULL";
    QTest::newRow("impossible date") << 'D' << 0 << QByteArray("20200230") << "NULL";
    QTest::newRow("date") << 'D' << 0 << QByteArray("19991231") << "#1999-12-31#";
    // Logical letters outside the accepted ones, blank included, read as NULL.
    QTest::newRow("unknown logical") << 'L' << 0 << QByteArray("?") << "NULL";
    QTest::newRow("blank logical") << 'L' << 0 << QByteArray(" ") << "NULL";
    QTest::newRow("t") << 'L' << 0 << QByteArray("t") << "true";
    QTest::newRow("Y") << 'L' << 0 << QByteArray("Y") << "true";
    QTest::newRow("N") << 'L' << 0 << QByteArray("N") << "false";
    // Blank numbers and numbers filled with asterisks read as NULL.
    QTest::newRow("blank number") << 'N' << 0 << QByteArray("     ") << "NULL";
    QTest::newRow("overflowed number") << 'N' << 0 << QByteArray("*****") << "NULL";
    QTest::newRow("negative") << 'N' << 0 << QByteArray("  -12") << "-12";
    QTest::newRow("plus sign") << 'N' << 0 << QByteArray("  +12") << "12";
    QTest::newRow("decimals") << 'N' << 2 << QByteArray("-12.50") << "-12.5";
    QTest::newRow("no whole part") << 'N' << 2 << QByteArray("   .50") << "0.5";
    QTest::newRow("float exponent") << 'F' << 1 << QByteArray("1.5e3 ") << "1500";
    // Blank text reads as an empty string, not NULL, and NUL padding is trimmed like spaces.
    QTest::newRow("blank text") << 'C' << 0 << QByteArray("     ") << "''";
    QTest::newRow("text with NUL padding") << 'C' << 0 << QByteArray("ab\0\0\0", 5) << "'ab'";
}

void TestDbfFile::storedForms()
{
    QFETCH(char, type);
    QFETCH(int, decimals);
    QFETCH(QByteArray, stored);
    QFETCH(QString, expected);
    DbfBytes table;
    // A single field as wide as the stored bytes, in one live record.
    table.fields = {{"Value", type, int(stored.size()), decimals}};
    table.records = {" " + stored};
    TempFiles files;
    QCOMPARE(readRows(*openTableFile(files.write(QStringLiteral("t.dbf"), table.build()))),
             QStringList(expected));
}

void TestDbfFile::allRecordsDeleted()
{
    DbfBytes table;
    table.fields = {{"Name", 'C', 3}};
    // Both records carry the * deleted flag: the header counts 2, but no rows are read.
    table.records = {"*abc", "*def"};
    TempFiles files;
    const auto file = openTableFile(files.write(QStringLiteral("t.dbf"), table.build()));
    QCOMPARE(file->rowCountHint(), 2);
    QCOMPARE(readRows(*file), QStringList());
}

void TestDbfFile::damaged_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QByteArray>("memo");
    QTest::addColumn<QString>("problem");

    const QByteArray valid = foxProTable().build();
    const QByteArray memo = foxProMemo("memo text");
    // 32-byte header, three 32-byte descriptors and the 0x0D terminator: 129, where the first
    // record starts.
    const int firstRecord = 32 + 3 * 32 + 1;
    QByteArray lengthBytes(2, '\0');
    // Record length 25 + 1 = 26, patched in at header offset 10 by the record length mismatch row.
    qToLittleEndian<quint16>(quint16(foxProTable().recordLength() + 1), lengthBytes.data());
    DbfBytes shortDate = foxProTable();
    // Replaces Qty with a D field only 4 bytes wide.
    shortDate.fields[1] = {"Born", 'D', 4};

    // Fewer bytes than the 32-byte fixed header.
    QTest::newRow("truncated header")
        << valid.left(20) << memo << "the header is incomplete (20 bytes)";
    QTest::newRow("header past the end")
        << valid.left(100) << memo << "the header claims 129 bytes";
    // Cutting 6 bytes leaves the last record incomplete.
    QTest::newRow("records cut short")
        << valid.chopped(6) << memo << "the file is shorter than its header says";
    QTest::newRow("record length mismatch")
        << patched(valid, 10, lengthBytes) << memo
        << "the fields take 25 bytes but the header gives records of 26";
    // 32 + 32 + 11 is the type byte of the second descriptor, Qty.
    QTest::newRow("unknown field type")
        << patched(valid, 32 + 32 + 11, "X") << memo << "field Qty has the unknown type 'X'";
    QTest::newRow("date of length 4")
        << shortDate.build() << memo << "field Born of type D has length 4 instead of 8";
    QTest::newRow("not a version byte")
        << patched(valid, 0, "\x99") << memo << "the version byte 0x99 is not an xBase one";
    QTest::newRow("dBase 7") << patched(valid, 0, "\x04") << memo << "is a dBase 7 table";
    // Header length 0x21 = 33 covers only the fixed header and the terminator.
    QTest::newRow("no field descriptor") << patched(valid, 8, QByteArray("\x21\0", 2)) << memo
                                         << "the header length 33 leaves no room for a field";
    // An empty memo means no t.fpt is written.
    QTest::newRow("memo file missing") << valid << QByteArray() << "The memo file of table file";
    QTest::newRow("memo header cut")
        << valid << memo.left(100) << "memo file t.fpt: its header is incomplete";
    QTest::newRow("memo block size 0") << valid << patched(memo, 6, QByteArray(2, '\0'))
                                       << "memo file t.fpt: its header gives a block size of 0";
    // firstRecord + 15 skips the flag, Name and Qty, landing on record 1's Notes pointer.
    QTest::newRow("memo pointer past the end")
        << patched(valid, firstRecord + 15, "       999") << memo
        << "memo file t.fpt: block 999 lies outside the file";
    // Offset 516 is the length word of block 8, which starts at 512; read big-endian, this value
    // runs far past the file.
    QTest::newRow("memo length past the end")
        << valid << patched(memo, 516, "\x7F\0\0\0")
        << "the value in block 8 runs past the end of the file";
    QTest::newRow("memo pointer not a number")
        << patched(valid, firstRecord + 15, "      1x1 ") << memo
        << "record 1 holds no block number in memo field Notes";
}

void TestDbfFile::damaged()
{
    QFETCH(QByteArray, table);
    QFETCH(QByteArray, memo);
    QFETCH(QString, problem);
    TempFiles files;
    if (!memo.isEmpty())
        files.write(QStringLiteral("t.fpt"), memo);
    const QString message = readError(files.write(QStringLiteral("t.dbf"), table));
    QVERIFY2(message.contains(QDir::toNativeSeparators(files.path(QStringLiteral("t.dbf")))),
             qPrintable(message));
    QVERIFY2(message.contains(problem), qPrintable(message));
}

QTEST_GUILESS_MAIN(TestDbfFile)
#include "tst_dbffile.moc"
