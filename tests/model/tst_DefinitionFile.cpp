/*
 * Tests TWrenQuery's binary definition format: WriteToStream and ReadFromStream on in-memory
 * buffers, and SaveToFile and LoadFromFile on disk. Expected bytes are built by hand with int32, a
 * four-byte little-endian integer, and str, a two-byte little-endian length followed by the bytes.
 * A file is a header followed by six counted lists in the order tables, links, columns, criteria,
 * groups, sorts. Reader tests cover oversized, negative, legacy and trailing input. Load tests
 * check what each failure leaves in the query, and save tests check that a failed save leaves the
 * existing file untouched.
 */
#include "RecordBuilders.h"
#include "core/Error.h"
#include "model/TWrenQuery.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <csignal>
#include <sys/resource.h>

namespace {

template <class R> void add(TWQList *list, const R &record)
{
    list->Add(&record);
}

QByteArray int32(qint32 value)
{
    QByteArray bytes(4, 0);
    // Written little-endian whatever the host's byte order, to match the file.
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray str(const QByteArray &text)
{
    QByteArray bytes(2, 0);
    // The length is cast to quint16, so the prefix holds sizes up to 65535.
    qToLittleEndian(quint16(text.size()), bytes.data());
    return bytes + text;
}

// A whole file: header, Duplicate true, six lists of which list `which` holds
// the one entry given.
QByteArray fileWithEntry(int which, const QByteArray &entry)
{
    QByteArray bytes = "01.0\x01";
    // Each list except `which` gets a zero count; list `which` gets count 1 followed by the entry
    // bytes.
    for (int i = 0; i < 6; ++i)
        bytes += i == which ? int32(1) + entry : int32(0);
    return bytes;
}

QByteArray streamOf(const TWrenQuery &query)
{
    QBuffer buffer;
    // With no array given, QBuffer writes into its own array, which data() then returns.
    buffer.open(QIODevice::WriteOnly);
    query.WriteToStream(buffer);
    return buffer.data();
}

void readInto(TWrenQuery &query, QByteArray bytes)
{
    // The bytes are taken by value so the buffer can point at this local copy.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    query.ReadFromStream(buffer);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failing QVERIFY returns only from this helper; the calling test carries on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Example 1's definition with a name in non-ASCII text, Duplicate false.
void defineSample(TWrenQuery &q)
{
    // Duplicate is set to false, the non-default value, and the names use non-ASCII text, so a
    // round trip must carry both.
    q.SetDuplicate(false);
    add(q.WQTables(), tableRec("SALES", "orders.db", "O"));
    add(q.WQTables(), tableRec("SALES", "Kunden-Straße.db", "K"));
    add(q.WQTableLinks(), linkRec(lkLeftOuter, "K", "ID", "O", "KID"));
    add(q.WQTableLinks(), linkRec(lkEqual, "O", "ID", "K", "ID"));
    add(q.WQFields(), fieldRec("SUM (O.'Betrag')", "SUMBetrag"));
    add(q.WQFields(), fieldRec("K.'Straße'", "Straße"));
    add(q.WQCriterias(), criteriaRec("Straße", coBetween, "'A'", "'M'", cjOr));
    add(q.WQGroups(), groupRec("Straße"));
    add(q.WQSorts(), sortRec(sdDescending, "SUMBetrag"));
}

} // namespace

class TestDefinitionFile : public QObject {
    Q_OBJECT

private slots:
    // An invalid QTemporaryDir means there is no scratch folder for the file tests.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void bytesOfOneTable()
    {
        TWrenQuery q;
        add(q.WQTables(), tableRec("SALES", "orders.db", "O"));
        const QByteArray expected = QByteArray("01.0\x01", 5) + int32(1) + str("SALES") +
                                    str("orders.db") + str("O") + int32(0).repeated(5);
        // 5 header bytes, 4 for the table count, 7 + 11 + 3 for the three length-prefixed strings
        // and 20 for five zero counts add up to 50.
        QCOMPARE(expected.size(), 50);
        QCOMPARE(streamOf(q), expected);

        TWrenQuery empty;
        QCOMPARE(streamOf(empty), QByteArray("01.0\x01", 5) + int32(0).repeated(6));
    }

    void bytesOfEachEntry_data()
    {
        // `list` is the list's position in the file (1 links through 5 sorts), and `entry` is the
        // expected bytes of the one record the test adds there.
        QTest::addColumn<int>("list");
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("link") << 1 << QByteArray("\x06\x01\0C\x02\0ID\x01\0O\x03\0CID", 16);
        QTest::newRow("column") << 2 << QByteArray("\x07\0O.'CID'\x03\0CID", 14);
        QTest::newRow("criterion") << 3 << QByteArray("\x04\0Name\x0C\x04\0'A%'\0\0\0", 16);
        QTest::newRow("group") << 4 << QByteArray("\x03\0CID", 5);
        QTest::newRow("sort") << 5 << QByteArray("\x01\x03\0CID", 6);
    }

    void bytesOfEachEntry()
    {
        QFETCH(int, list);
        QFETCH(QByteArray, entry);
        TWrenQuery q;
        switch (list) {
        case 1:
            add(q.WQTableLinks(), linkRec(lkLeftOuter, "C", "ID", "O", "CID"));
            break;
        case 2:
            add(q.WQFields(), fieldRec("O.'CID'", "CID"));
            break;
        case 3:
            add(q.WQCriterias(), criteriaRec("Name", coLike, "'A%'"));
            break;
        case 4:
            add(q.WQGroups(), groupRec("CID"));
            break;
        default:
            add(q.WQSorts(), sortRec(sdDescending, "CID"));
        }
        // Wraps the entry in the header and zero counts for the other lists.
        const QByteArray bytes = fileWithEntry(list, entry);
        QCOMPARE(streamOf(q), bytes);

        // Read back, the same bytes give the same definition.
        TWrenQuery back;
        readInto(back, bytes);
        QCOMPARE(streamOf(back), bytes);
    }

    void saveThenLoad()
    {
        TWrenQuery saved;
        defineSample(saved);
        const QString path = m_dir.filePath("sample.wqf");
        QVERIFY(saved.SaveToFile(path));

        TWrenQuery loaded;
        // State from before the load: an old version, a group the load must replace and one
        // open-table record, which the load leaves alone (its Count stays 1).
        loaded.SetFileVersion(3);
        add(loaded.WQGroups(), groupRec("replaced"));
        TWQOpenTableRec open{};
        loaded.OpenTables()->Add(&open);
        QVERIFY(loaded.LoadFromFile(path));
        QCOMPARE(streamOf(loaded), streamOf(saved));
        QVERIFY(!loaded.Duplicate());
        // FileVersion now comes from the file's header, not from the earlier SetFileVersion.
        QCOMPARE(loaded.FileVersion(), 10);
        QCOMPARE(loaded.OpenTables()->Count(), 1);
        QCOMPARE(loaded.WQFields()->Item<TWQFieldRec>(1)->ColumnName.text(),
                 QStringLiteral("Straße"));
        QCOMPARE(loaded.SQL()->Strings(0), QStringLiteral("SELECT")); // BuildSQL ran
    }

    void readerEdgeCases_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("aliases");
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("version");
        // The last four lists: zero columns, zero criteria, one group "G" and zero sorts, so every
        // row reads exactly one group if its earlier parts parse.
        const QByteArray tail = int32(0).repeated(2) + int32(1) + str("G") + int32(0);
        // The alias is 60 bytes long, and the reader keeps its first 50.
        QTest::newRow("60 bytes in a 50-wide field")
            << "01.0\x01" + int32(1) + str("D") + str("T") + str(QByteArray(60, 'a')) + int32(0) +
                   tail
            << QStringList{QString(50, 'a')} << 1 << 10;
        // A negative table count reads as no tables, and the following lists still read from the
        // right place.
        QTest::newRow("negative count")
            << "01.0\x01" + int32(-5) + int32(0) + tail << QStringList() << 1 << 10;
        // An older header still loads, and FileVersion is set to 9.
        QTest::newRow("version 9")
            << "00.9\x01" + int32(0) + int32(0) + tail << QStringList() << 1 << 9;
        // Bytes after the sorts list are ignored.
        QTest::newRow("trailing bytes")
            << "01.0\x01" + int32(0) + int32(0) + tail + "junk" << QStringList() << 1 << 10;
        // Written on a Windows code page: Windows-1252, converted, then cut
        // without splitting a character (49 bytes of é take 98 bytes of UTF-8).
        QTest::newRow("Windows-1252 text")
            << "01.0\x01" + int32(2) + str("D") + str("T") + str("Caf\xe9 \x80") + str("D") +
                   str("T") + str(QByteArray(49, '\xe9')) + int32(0) + tail
            << QStringList{QStringLiteral("Café €"), QString(25, QChar(0xE9))} << 1 << 10;
    }

    void readerEdgeCases()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, aliases);
        QFETCH(int, groups);
        QFETCH(int, version);
        TWrenQuery q;
        readInto(q, bytes);
        QStringList read;
        for (const TWQTableRec *table : q.WQTables()->Items<TWQTableRec>())
            read << table->Alias.text();
        QCOMPARE(read, aliases);
        QCOMPARE(q.WQGroups()->Count(), groups);
        QCOMPARE(q.FileVersion(), version);
    }

    // Each failing file leaves the lists and FileVersion as the table says.
    void loadFailures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("tables");
        // In every row the sorts end empty and the tables hold only what was read before the
        // failure, so the lists are cleared before reading. FileVersion keeps the preset 7 only
        // where no version could be read.
        const QByteArray oneTable = str("D") + str("T") + str("A");
        QTest::newRow("header not a number")
            << QByteArray("ab.c\x01") << "'abc' is not a valid integer value" << 7 << 0;
        QTest::newRow("version 0") << QByteArray("00.0\x01") + int32(0)
                                   << "This is not a valid Wren Query file." << 0 << 0;
        QTest::newRow("version 20") << QByteArray("02.0\x01") << "Incorrect Version" << 20 << 0;
        QTest::newRow("version 11") << QByteArray("01.1\x01") << "Incorrect Version" << 11 << 0;
        QTest::newRow("empty file") << QByteArray() << "Stream read error" << 7 << 0;
        // The second table stops one byte into its first length prefix; the first table stays.
        QTest::newRow("ends in the second table")
            << "01.0\x01" + int32(2) + oneTable + str("D") + "\x01"
            << "Stream read error" << 10 << 1;
        QTest::newRow("ends before the sorts")
            << "01.0\x01" + int32(1) + oneTable + int32(0).repeated(4) << "Stream read error" << 10
            << 1;
        // The first string's length prefix reaches past the end of the data, so no table is added.
        QTest::newRow("string longer than the file")
            << "01.0\x01" + int32(1) + QByteArray("\xff\xff", 2) + "D"
            << "Stream read error" << 10 << 0;
    }

    void loadFailures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(int, version);
        QFETCH(int, tables);
        const QString path = m_dir.filePath("bad.wqf");
        writeFile(path, bytes);
        TWrenQuery q;
        // State that each failure must replace or keep: FileVersion 7, two tables, one sort and
        // one SQL line.
        q.SetFileVersion(7);
        add(q.WQTables(), tableRec("X", "x", "X"));
        add(q.WQTables(), tableRec("X", "y", "Y"));
        add(q.WQSorts(), sortRec(0, "S"));
        q.SQL()->Add("old text");
        try {
            q.LoadFromFile(path);
            QFAIL("the load should have failed");
        } catch (const Error &e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(q.FileVersion(), version);
        QCOMPARE(q.WQTables()->Count(), tables);
        QCOMPARE(q.WQSorts()->Count(), 0);
        // A failed load does not rebuild the SQL text.
        QCOMPARE(q.SQL()->lines(), QStringList{"old text"});
    }

    void cannotOpen_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing file") << m_dir.filePath("missing.wqf");
        QTest::newRow("a folder") << m_dir.path();
    }

    void cannotOpen()
    {
        QFETCH(QString, path);
        TWrenQuery q;
        add(q.WQTables(), tableRec("X", "x", "X"));
        // The first call checks the exception type, and the second repeats the load to read its
        // message.
        QVERIFY_THROWS_EXCEPTION(Error, q.LoadFromFile(path));
        try {
            q.LoadFromFile(path);
        } catch (const Error &e) {
            QCOMPARE(e.message(), QStringLiteral("Can't open file %1.").arg(path));
        }
        // Opening fails before any list is touched, so the table stays.
        QCOMPARE(q.WQTables()->Count(), 1);
    }

    // Root can write almost anywhere: a folder in the target's place and a
    // missing folder are what even root cannot save over.
    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("target is a folder") << m_dir.filePath("folder.wqf");
        QTest::newRow("folder missing") << m_dir.filePath("no/such/folder/q.wqf");
    }

    void failedSaveKeepsTheOldFile()
    {
        QFETCH(QString, path);
        // Both rows create the folder with a subfolder inside; after either failed save, that
        // subfolder must still exist.
        QDir(m_dir.path()).mkpath("folder.wqf");
        QDir(m_dir.path()).mkpath("folder.wqf/inside");
        TWrenQuery q;
        defineSample(q);
        try {
            q.SaveToFile(path);
            QFAIL("the save should have failed");
        } catch (const Error &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Can't save file %1: ").arg(path)),
                     qPrintable(e.message()));
        }
        QVERIFY(QDir(m_dir.filePath("folder.wqf/inside")).exists());
        // The save does not create missing folders.
        QVERIFY(!QFile::exists(m_dir.filePath("no")));
    }

    // A write that fails part way (the disk full) leaves the previous file as it was.
    void writeFailingPartWayKeepsTheOldFile()
    {
        const QString path = m_dir.filePath("full.wqf");
        TWrenQuery small;
        add(small.WQGroups(), groupRec("old"));
        small.SaveToFile(path);
        const QByteArray before = readFile(path);

        TWrenQuery large;
        // 50 expressions of 200 characters take well over the 1000-byte limit set below.
        for (int i = 0; i < 50; ++i)
            add(large.WQFields(), fieldRec(QString(200, 'x'), "C"));
        // A file size limit makes the write fail as a full disk would.
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limit = old;
        limit.rlim_cur = 1000;
        // Past the limit the system sends SIGXFSZ, which by default ends the process; ignoring it
        // makes the write fail with an error instead.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
        QString message;
        try {
            large.SaveToFile(path);
        } catch (const Error &e) {
            message = e.message();
        }
        // Restored before the checks, so a failing QCOMPARE cannot leave the limit or the handler
        // in place.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previousHandler);

        QCOMPARE(message, QStringLiteral("Stream write error"));
        QCOMPARE(readFile(path), before);
        // Hidden files are listed too, so no temporary file may be left beside the target.
        QCOMPARE(QDir(m_dir.path()).entryList({"full.wqf*"}, QDir::Files | QDir::Hidden),
                 QStringList{"full.wqf"});
    }

    void writeToAFailingStream()
    {
        TWrenQuery q;
        QBuffer readOnly;
        readOnly.open(QIODevice::ReadOnly);
        // QBuffer prints this warning when written while read-only; ignoreMessage keeps the
        // expected warning from failing the test.
        QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
        try {
            q.WriteToStream(readOnly);
            QFAIL("writing should have failed");
        } catch (const StreamError &e) {
            QCOMPARE(e.message(), QStringLiteral("Stream write error"));
        }
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestDefinitionFile)
#include "tst_DefinitionFile.moc"
