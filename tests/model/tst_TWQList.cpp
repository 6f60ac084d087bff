/*
 * Tests TWQList, a list of fixed-size raw records whose byte length is given at construction. The
 * helpers add 4-byte records holding one letter each, so a list's content and order read back as a
 * short string. The tests cover copying on Add, index checks, typed access through Item, Move with
 * its errors, and Assign. They also cover the Find callbacks, and the binary stream format of a
 * little-endian 32-bit record size and count followed by the raw records. The last test pins when
 * DataStored reports that data must be saved.
 */
#include "core/Error.h"
#include "model/TWQList.h"
#include "model/WQRecords.h"

#include <QBuffer>
#include <QTest>
#include <QtEndian>

namespace {

// Records of 4 bytes holding one letter each; the letters show the order.
void fill(TWQList &list, const QByteArray &letters)
{
    // The record is a local array that goes out of scope on each pass; this works only because Add
    // stores its own copy.
    for (char c : letters) {
        const char record[4] = {c, 0, 0, 0};
        list.Add(record);
    }
}

QByteArray letters(const TWQList &list)
{
    QByteArray text;
    for (int i = 0; i < list.Count(); ++i)
        text += static_cast<const char *>(list.Get(i))[0];
    return text;
}

QByteArray int32(qint32 value)
{
    QByteArray bytes(4, 0);
    // The stream format is little-endian, so the expected bytes are built the same way on any
    // host.
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

class TestTWQList : public QObject {
    Q_OBJECT

private slots:
    void addCopiesTheRecord()
    {
        TWQList list(4);
        char record[4] = {'A', 1, 2, 3};
        // Add returns the new record's index: 0, 1 and 2 here.
        QCOMPARE(list.Add(record), 0);
        record[0] = 'B';
        QCOMPARE(list.Add(record), 1);
        QCOMPARE(list.Add(record), 2);
        record[0] = 'Z';
        // Changing the local buffer after each Add leaves the stored copies as they were, so the
        // result is A, B, B and not Z.
        QCOMPARE(letters(list), QByteArray("ABB"));
        QCOMPARE(QByteArray(static_cast<const char *>(list.Get(0)), 4), QByteArray("A\1\2\3", 4));
    }

    void outOfRangeIndexesDoNothing()
    {
        TWQList list(4);
        fill(list, "ABC");
        QVERIFY(!list.Get(-1));
        QVERIFY(!list.Get(3));
        // Out-of-range Delete and Put are silent no-ops, while Get returns null.
        list.Delete(3);
        list.Delete(-1);
        const char record[4] = {'X', 0, 0, 0};
        list.Put(3, record);
        QCOMPARE(letters(list), QByteArray("ABC"));
        list.Put(1, record);
        list.Delete(0);
        QCOMPARE(letters(list), QByteArray("XC"));
    }

    void getHandsOutTheStoredRecord()
    {
        TWQList list(sizeof(TWQSortRec));
        TWQSortRec sort{};
        sort.Column.assign(QStringLiteral("Company"));
        list.Add(&sort);
        // Item returns a pointer into the list's own storage, so writing through it changes the
        // stored record, while a copy taken from it does not.
        list.Item<TWQSortRec>(0)->Direction = sdDescending;
        TWQSortRec copy = *list.Item<TWQSortRec>(0);
        copy.Direction = 7;
        QCOMPARE(list.Item<TWQSortRec>(0)->Direction, std::uint8_t(sdDescending));
        QCOMPARE(copy.Direction, std::uint8_t(7));
        // Item gives null when T's size differs from the list's record size, or when the index is
        // past the end.
        QVERIFY(!list.Item<TWQGroupRec>(0)); // another record size
        QVERIFY(!list.Item<TWQSortRec>(1));
    }

    void move_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("error");
        QTest::newRow("last to first") << 2 << 0 << QByteArray("CAB") << QString();
        QTest::newRow("first to last") << 0 << 2 << QByteArray("BCA") << QString();
        QTest::newRow("same index") << 1 << 1 << QByteArray("ABC") << QString();
        // An invalid index raises ListError naming the bad value, and the list keeps its order.
        QTest::newRow("new index past end")
            << 0 << 3 << QByteArray("ABC") << QStringLiteral("List index out of bounds (3)");
        QTest::newRow("current index negative")
            << -1 << 1 << QByteArray("ABC") << QStringLiteral("List index out of bounds (-1)");
    }

    void move()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QByteArray, expected);
        QFETCH(QString, error);
        TWQList list(4);
        fill(list, "ABC");
        try {
            list.Move(from, to);
            // A row with an empty error expects Move to succeed; otherwise the catch compares the
            // message.
            QVERIFY2(error.isEmpty(), "Move should have raised");
        } catch (const ListError &e) {
            QCOMPARE(e.message(), error);
        }
        QCOMPARE(letters(list), expected);
    }

    void assignCopiesSizeAndRecordsNotEvents()
    {
        TWQList source(4);
        fill(source, "AB");
        TWQList target(8);
        target.SetOnFind([](TWQList *, const QString &, int &result) { result = 5; });
        // Assign takes the record size and a deep copy of the records, but the target keeps its
        // own find callback, which still answers 5.
        target.Assign(&source);
        QCOMPARE(target.Size(), 4);
        QCOMPARE(letters(target), QByteArray("AB"));
        QCOMPARE(target.Find(QStringLiteral("x")), 5); // its own event stays
        QVERIFY(target.Get(0) != source.Get(0));

        QObject notAList;
        // A non-list source, a null pointer or the list itself are ignored, and the size and
        // records stay as they were.
        target.Assign(&notAList);
        target.Assign(nullptr);
        target.Assign(&target);
        QCOMPARE(target.Size(), 4);
        QCOMPARE(letters(target), QByteArray("AB"));
    }

    void findWithoutEventsFindsNothing()
    {
        TWQList list(4);
        fill(list, "A");
        // With no callback set, Find answers -1 and FindPt answers null.
        QCOMPARE(list.Find(QStringLiteral("A")), -1);
        QVERIFY(!list.FindPt(QStringLiteral("A")));
    }

    void findPassesSenderKeyAndStartValue()
    {
        TWQList list(4);
        fill(list, "AB");
        TWQList *seenSender = nullptr;
        QString seenKey;
        int seenStart = 0;
        void *seenStartPt = &seenStart;
        list.SetOnFind([&](TWQList *Sender, const QString &St, int &iResult) {
            seenSender = Sender;
            seenKey = St;
            seenStart = iResult;
            iResult = 1;
        });
        list.SetOnFindPt([&](TWQList *Sender, const QString &, void *&pt) {
            seenStartPt = pt;
            pt = Sender->Get(0);
        });
        QCOMPARE(list.Find(QStringLiteral("key")), 1);
        QCOMPARE(seenSender, &list);
        QCOMPARE(seenKey, QStringLiteral("key"));
        // Find starts iResult at -1 before calling the callback, and FindPt starts pt at null. The
        // callback's value becomes the result.
        QCOMPARE(seenStart, -1);
        QCOMPARE(list.FindPt(QStringLiteral("key")), list.Get(0));
        QVERIFY(!seenStartPt);
    }

    void writeDataLayout()
    {
        TWQList list(4);
        QBuffer empty;
        empty.open(QIODevice::WriteOnly);
        list.WriteData(empty);
        // Even an empty list writes 8 bytes: the record size 4, then a count of 0.
        QCOMPARE(empty.data(), int32(4) + int32(0));

        fill(list, "AB");
        QBuffer two;
        two.open(QIODevice::WriteOnly);
        list.WriteData(two);
        QCOMPARE(two.data(), int32(4) + int32(2) + QByteArray("A\0\0\0B\0\0\0", 8));

        QBuffer readOnly;
        readOnly.open(QIODevice::ReadOnly);
        QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
        // Writing to a read-only device raises StreamError. Qt's own warning is expected so that
        // it does not fail the test.
        QVERIFY_THROWS_EXCEPTION(StreamError, list.WriteData(readOnly));
    }

    void readData_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("fails");
        const QByteArray ab("A\0\0\0B\0\0\0", 8);
        // The record size in the stream replaces the list's size, here 6, even when no records
        // follow.
        QTest::newRow("empty list") << int32(6) + int32(0) << 6 << QByteArray() << false;
        // A negative count reads as an empty list without an error.
        QTest::newRow("negative count") << int32(4) + int32(-3) << 4 << QByteArray() << false;
        QTest::newRow("two records") << int32(4) + int32(2) + ab << 4 << QByteArray("AB") << false;
        QTest::newRow("ends inside the third record")
            << int32(4) + int32(3) + ab + "C" << 4 << QByteArray("AB") << true;
        QTest::newRow("ends inside the count") << int32(4) + "\1" << 4 << QByteArray() << true;
        // A record size of zero or below raises and leaves the original size of 99, but the old
        // records are still gone.
        QTest::newRow("zero record size") << int32(0) + int32(1) << 99 << QByteArray() << true;
        QTest::newRow("negative record size") << int32(-4) + int32(1) << 99 << QByteArray() << true;
        // Neither the size nor the count may make the reader allocate what is not there.
        QTest::newRow("huge record size")
            << int32(0x7fffffff) + int32(0x7fffffff) + ab << 0x7fffffff << QByteArray() << true;
    }

    void readData()
    {
        QFETCH(QByteArray, stream);
        QFETCH(int, size);
        QFETCH(QByteArray, expected);
        QFETCH(bool, fails);
        // The list starts with size 99 and XYZ, so every row shows what a read replaces even when
        // it fails.
        TWQList list(99);
        fill(list, "XYZ");
        QBuffer buffer(&stream);
        buffer.open(QIODevice::ReadOnly);
        try {
            list.ReadData(buffer);
            QVERIFY(!fails);
        } catch (const StreamError &e) {
            QVERIFY(fails);
            QCOMPARE(e.message(), QStringLiteral("Stream read error"));
        }
        QCOMPARE(list.Size(), size);
        QCOMPARE(letters(list), expected);
    }

    void dataStoredRule_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("hasAncestor");
        QTest::addColumn<bool>("stored");
        QTest::newRow("empty, no ancestor") << 0 << false << false;
        QTest::newRow("empty, ancestor") << 0 << true << true;
        QTest::newRow("records, no ancestor") << 2 << false << true;
        QTest::newRow("records, ancestor") << 2 << true << true;
    }

    void dataStoredRule()
    {
        QFETCH(int, count);
        QFETCH(bool, hasAncestor);
        QFETCH(bool, stored);
        TWQList list(4);
        fill(list, QByteArray(count, 'A'));
        // DataStored is false only for an empty list with no ancestor, so the other three rows
        // expect true.
        QCOMPARE(list.DataStored(hasAncestor), stored);
    }
};

QTEST_GUILESS_MAIN(TestTWQList)
#include "tst_TWQList.moc"
