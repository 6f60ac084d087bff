/*
 * Tests TFormWQSelectValue's LoadValues with its OK and Cancel handlers. The data is xBase files
 * that initTestCase writes into a temporary folder whose name holds an apostrophe, the DEMO orders
 * table, and an MSACCESS file. LoadValues builds a three-line SELECT DISTINCT for one column,
 * opens it and fills LBValue. BBOKClick turns the selected rows into Value, quoted when they are
 * text or dates and joined for IN, while BBCancelClick empties Value. initTestCase reads DEMO's
 * path before it replaces the aliases with PICK and NWIND, and cleanupTestCase empties the alias
 * list.
 */
#include "core/Error.h"
#include "db/TQuery.h"
#include "db/TSession.h"
#include "db/files/DbfWriter.h"
#include "dialogs/TFormWQSelectValue.h"

#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The value picker on small xBase tables written for the test, reached as a
// table file, through a folder alias, and (for the FROM line) through an
// Access alias over a real file; timestamps come from the demo data.
class tst_TFormWQSelectValue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fromLine_data();
    void fromLine();
    void pickedValue_data();
    void pickedValue();
    void dateTimeValues();
    void readsAtMostMaxValues();
    void emptyResultListsNothing();
    void unknownColumnRaises();
    void cancelGivesNothing();

private:
    QTemporaryDir m_dir;
    // The trailing '/' lets a table name be appended directly, as in the expected "%1people.dbf".
    QString m_folder;     // ends in '/'
    QString m_demoFolder; // the demo tables of the build, ending in '/'
};

void tst_TFormWQSelectValue::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const AliasDefinition *demo = Session().findAlias(QStringLiteral("DEMO"));
    QVERIFY(demo);
    // Read before the setAliases call below, whose aliases do not include DEMO.
    m_demoFolder = demo->parameters.value(QStringLiteral("Path")) + QLatin1Char('/');
    // An apostrophe in the folder proves the FROM line quotes the path safely.
    m_folder = m_dir.path() + QStringLiteral("/o'data/");
    QVERIFY(QDir().mkpath(m_folder));
    {
        DbfWriter people(m_folder + QStringLiteral("people.dbf"),
                         {{QStringLiteral("ID"), 'N', 5, 0},
                          {QStringLiteral("NAME"), 'C', 20, 0},
                          {QStringLiteral("BORN"), 'D', 8, 0}});
        // Rows 1 and 3 share a birth date, so DISTINCT lists it once; that is why the date pick
        // finds exactly one row. O'Brien carries the apostrophe for the doubling case.
        people.append({1, QStringLiteral("A"), QDate(2024, 1, 31)});
        people.append({2, QStringLiteral("B"), QDate(1999, 12, 1)});
        people.append({3, QStringLiteral("O'Brien"), QDate(2024, 1, 31)});
    }
    {
        DbfWriter many(m_folder + QStringLiteral("many.dbf"), {{QStringLiteral("NUM"), 'N', 5, 0}});
        // 350 distinct values for readsAtMostMaxValues.
        for (int i = 1; i <= 350; ++i)
            many.append({i});
    }
    // A temporary writer leaves a file with one column and no rows.
    DbfWriter(m_folder + QStringLiteral("empty.dbf"), {{QStringLiteral("NUM"), 'N', 5, 0}});

    Session().setAliases({
        {QStringLiteral("PICK"), QStringLiteral("STANDARD"), {{QStringLiteral("Path"), m_folder}}},
        {QStringLiteral("NWIND"),
         QStringLiteral("MSACCESS"),
         {{QStringLiteral("Path"), QStringLiteral(WREN_SHARED_TESTDATA "/access/nwind.mdb")}}},
    });
}

void tst_TFormWQSelectValue::cleanupTestCase()
{
    Session().setAliases({});
}

void tst_TFormWQSelectValue::fromLine_data()
{
    // Database (empty: the test folder), table, table alias, column.
    QTest::addColumn<QStringList>("source");
    // The apostrophe in the folder is doubled before %1 is replaced, as fromLine does.
    QTest::addColumn<QString>("fromLine"); // %1 stands for the test folder, apostrophes doubled
    QTest::addColumn<QString>("queryDatabase");
    QTest::addColumn<int>("count");

    // A file path goes between apostrophes and leaves the query's DatabaseName empty. A folder
    // alias is written as ':PICK:people.dbf' and also leaves it empty.
    QTest::newRow("table file") << QStringList{"", "people.dbf", "X", "NAME"}
                                << "FROM '%1people.dbf' X" << QString() << 3;
    QTest::newRow("folder alias") << QStringList{"PICK", "people.dbf", "P", "ID"}
                                  << "FROM ':PICK:people.dbf' P" << QString() << 3;
    // An MSACCESS alias gives a bracketed table with no blank before the table alias, and the
    // query's DatabaseName becomes NWIND.
    QTest::newRow("access alias") << QStringList{"NWIND", "Shippers", "S", "CompanyName"}
                                  << "FROM [Shippers]S" << QStringLiteral("NWIND") << 3;
}

void tst_TFormWQSelectValue::fromLine()
{
    QFETCH(QStringList, source);
    QFETCH(QString, fromLine);
    QFETCH(QString, queryDatabase);
    QFETCH(int, count);
    // An empty first field stands for the test folder itself.
    const QString database = source[0].isEmpty() ? m_folder : source[0];

    TFormWQSelectValue picker;
    picker.LoadValues(database, source[1], source[2], source[3], nullptr);

    QString folderInSql = m_folder;
    // For example ".../o'data/" becomes ".../o''data/" inside the SQL text.
    folderInSql.replace(QLatin1Char('\''), QLatin1String("''"));
    // Three lines: the SELECT DISTINCT keyword, the column after a tab, then the FROM line.
    const QStringList expected{QStringLiteral("SELECT DISTINCT"), QLatin1Char('\t') + source[3],
                               fromLine.replace(QStringLiteral("%1"), folderInSql)};
    QCOMPARE(picker.Query()->SQL()->lines(), expected);
    QCOMPARE(picker.Query()->DatabaseName(), queryDatabase);
    // The query is left open after LoadValues, and later tests read its fetch count.
    QVERIFY(picker.Query()->Active());
    QCOMPARE(picker.LValue->text(), QStringLiteral("Select value"));
    // Three in each case: IDs 1 to 3, the names A, B and O'Brien, and the file's shippers.
    QCOMPARE(picker.LBValue->count(), count);
}

void tst_TFormWQSelectValue::pickedValue_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<QStringList>("picks"); // row texts, clicked in this order
    QTest::addColumn<QString>("value");

    QTest::newRow("integer") << "ID" << false << QStringList{"2"} << "2";
    // Clicked as 3 then 1, yet the value is "1 , 3", so it follows row order rather than click
    // order, joined by " , ".
    QTest::newRow("integers for IN") << "ID" << true << QStringList{"3", "1"} << "1 , 3";
    QTest::newRow("texts for IN") << "NAME" << true << QStringList{"B", "A"} << "'A' , 'B'";
    // The apostrophe inside is doubled and the whole value is put between apostrophes.
    QTest::newRow("apostrophe doubled")
        << "NAME" << false << QStringList{"O'Brien"} << "'O''Brien'";
    // A date is listed month first and picked between apostrophes.
    QTest::newRow("date") << "BORN" << false << QStringList{"01/31/2024"} << "'01/31/2024'";
    // With no selection Value is empty, without apostrophes.
    QTest::newRow("nothing picked") << "NAME" << false << QStringList{} << "";
    QTest::newRow("nothing picked for IN") << "ID" << true << QStringList{} << "";
}

void tst_TFormWQSelectValue::pickedValue()
{
    QFETCH(QString, column);
    QFETCH(bool, multiple);
    QFETCH(QStringList, picks);
    QFETCH(QString, value);

    TFormWQSelectValue picker;
    picker.LoadValues(m_folder, QStringLiteral("people.dbf"), QStringLiteral("X"), column, nullptr);
    // Several picks need MultiSelection, which the caller sets here, as WherePage does for IN.
    if (multiple)
        picker.LBValue->setSelectionMode(QAbstractItemView::MultiSelection);
    picker.show();
    for (const QString &pick : picks) {
        const QList<QListWidgetItem *> found = picker.LBValue->findItems(pick, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        const QRect rect = picker.LBValue->visualItemRect(found.first());
        // Real mouse clicks on the viewport, so under MultiSelection each click adds its row to
        // the selection.
        QTest::mouseClick(picker.LBValue->viewport(), Qt::LeftButton, {}, rect.center());
    }
    picker.BBOKClick();

    QCOMPARE(picker.Value, value);
    QCOMPARE(picker.result(), int(QDialog::Accepted));
}

// Timestamps are listed month first, on a 12-hour clock, and picked in apostrophes.
void tst_TFormWQSelectValue::dateTimeValues()
{
    TFormWQSelectValue picker;
    picker.LoadValues(m_demoFolder, QStringLiteral("orders.db"), QStringLiteral("O"),
                      QStringLiteral("ShipDate"), nullptr);
    // Month first, day, four-digit year, then hour 01 to 12, minutes, seconds and AM or PM.
    const QRegularExpression shown(QStringLiteral(
        "^(0[1-9]|1[0-2])/[0-3][0-9]/20[0-9][0-9] (0[1-9]|1[0-2]):[0-5][0-9]:[0-5][0-9] (AM|PM)$"));
    int stamps = 0;
    for (int row = 0; row < picker.LBValue->count(); ++row) {
        const QString text = picker.LBValue->item(row)->text();
        // An empty row is a NULL ShipDate.
        if (text.isEmpty())
            continue; // NULL
        QVERIFY2(shown.match(text).hasMatch(), qPrintable(text));
        ++stamps;
    }
    // Over 100 matched rows make sure the pattern was really applied and the loop did not pass on
    // an empty list.
    QVERIFY(stamps > 100);

    // Selected directly without a click; the expected value is the row text between apostrophes.
    picker.LBValue->item(picker.LBValue->count() - 1)->setSelected(true);
    const QString last = picker.LBValue->item(picker.LBValue->count() - 1)->text();
    picker.BBOKClick();
    QCOMPARE(picker.Value, QLatin1Char('\'') + last + QLatin1Char('\''));
}

void tst_TFormWQSelectValue::readsAtMostMaxValues()
{
    TFormWQSelectValue picker;
    picker.LoadValues(QStringLiteral("PICK"), QStringLiteral("many.dbf"), QStringLiteral("M"),
                      QStringLiteral("NUM"), nullptr);
    // The fetch count equals the list count, so the query itself stops at MaxValues, not just the
    // list.
    QCOMPARE(picker.LBValue->count(), TFormWQSelectValue::MaxValues);
    QCOMPARE(picker.Query()->FetchedRowCount(), TFormWQSelectValue::MaxValues);
}

void tst_TFormWQSelectValue::emptyResultListsNothing()
{
    TFormWQSelectValue picker;
    picker.LoadValues(m_folder, QStringLiteral("empty.dbf"), QStringLiteral("E"),
                      QStringLiteral("NUM"), nullptr);
    QCOMPARE(picker.LBValue->count(), 0);
    picker.BBOKClick();
    QCOMPARE(picker.Value, QString());
}

void tst_TFormWQSelectValue::unknownColumnRaises()
{
    TFormWQSelectValue picker;
    // people.dbf has no SUMID column, so the DatabaseError leaves LoadValues and the list stays
    // empty.
    QVERIFY_THROWS_EXCEPTION(
        DatabaseError, picker.LoadValues(m_folder, QStringLiteral("people.dbf"),
                                         QStringLiteral("X"), QStringLiteral("SUMID"), nullptr));
    QCOMPARE(picker.LBValue->count(), 0);
}

void tst_TFormWQSelectValue::cancelGivesNothing()
{
    TFormWQSelectValue picker;
    picker.LoadValues(m_folder, QStringLiteral("people.dbf"), QStringLiteral("X"),
                      QStringLiteral("NAME"), nullptr);
    // A preset Value and a current row show that Cancel empties Value whatever was chosen.
    picker.Value = QStringLiteral("'A'");
    picker.LBValue->setCurrentRow(0);
    picker.BBCancelClick();
    QCOMPARE(picker.Value, QString());
    QCOMPARE(picker.result(), int(QDialog::Rejected));
}

QTEST_MAIN(tst_TFormWQSelectValue)
#include "tst_TFormWQSelectValue.moc"
