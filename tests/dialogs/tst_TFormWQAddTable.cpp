/*
 * Drives TFormWQAddTable against aliases that init writes fresh for each test: three empty
 * STANDARD folders, a PLAIN alias without a driver that shares ALPHA's folder, and an MSACCESS
 * alias over a shared test file. init also puts the class-wide LastDatabaseIndex back to 0, so the
 * index one dialog remembers never reaches the next test. Tables the dialog hands over are caught
 * through its OnAddTable callback by Handed. PromptRecorder records file requests, their answers,
 * errors and warnings. cleanupTestCase reloads the session's usual aliases, and
 * browsShowsTheTableReadOnly does the same early on to reach DEMO.
 */
#include "db/TSession.h"
#include "db/TTable.h"
#include "dialogs/TFormWQAddTable.h"
#include "dialogs/TFormWQViewData.h"
#include "dialogs/TableFileChoice.h"
#include "tests/ui/PromptRecorder.h"
#include "tests/ui/WrenTestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

// The add-table dialog as the editor uses it: the tables of the session's
// databases, the proposed alias, tables chosen as files, the database
// remembered between visits and the Access rule.
class AddTableTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folders;

    // Three folder databases (empty), one without a driver name, one Access database.
    void useAliases()
    {
        // Appended in the order ALPHA, BETA, GAMMA, PLAIN, NWIND; databaseListShowsDrivers expects
        // the box sorted by name instead.
        QList<AliasDefinition> aliases;
        for (const char *name : {"ALPHA", "BETA", "GAMMA"}) {
            // mkpath makes each alias point at an existing but empty folder, which is why ALPHA
            // lists no tables in nothingSelectedDoesNothing.
            QDir(m_folders.path()).mkpath(name);
            aliases.append({name, "STANDARD", {{"Path", m_folders.filePath(name)}}});
        }
        // An empty driver name, so this entry's caption gets no bracketed driver.
        aliases.append({"PLAIN", "", {{"Path", m_folders.filePath("ALPHA")}}});
        aliases.append({"NWIND", "MSACCESS", {{"Path", WREN_SHARED_TESTDATA "/access/nwind.mdb"}}});
        // DEMO is not among these aliases, so the browse test reloads the session aliases before
        // it looks DEMO up.
        Session().setAliases(aliases);
    }

    // Records every table the dialog hands over.
    struct Handed {
        // One entry per hand-over, in call order, such as "BETA|folder table|foldertable".
        QStringList tables; // "database|table|alias"
        void attach(TFormWQAddTable &dialog)
        {
            // The callback reads DatabaseName, TableName and Alias from the sender at the moment
            // of the call, so it sees what the dialog set just before handing over; static_cast
            // presumes Sender is the dialog.
            dialog.OnAddTable = [this](QObject *Sender) {
                const auto *from = static_cast<TFormWQAddTable *>(Sender);
                tables << from->DatabaseName + '|' + from->TableName + '|' + from->Alias;
            };
        }
    };

private slots:
    void init()
    {
        useAliases();
        // LastDatabaseIndex is static and shared by every dialog, so without this reset the first
        // dialog of a test would start wherever an earlier test's dialog closed.
        TFormWQAddTable::LastDatabaseIndex = 0;
    }
    // Put back the session's own aliases for anything that runs after this test class.
    void cleanupTestCase() { Session().reloadAliases(); }

    void proposedAlias_data();
    void proposedAlias();
    void databaseListShowsDrivers();
    void placedAtBottomCentre();
    void chooseByFile_data();
    void chooseByFile();
    void nothingSelectedDoesNothing();
    void accessTableHidesDatabaseBox();
    void lastDatabaseRememberedOnClose_data();
    void lastDatabaseRememberedOnClose();
    void browsShowsTheTableReadOnly();
};

void AddTableTest::proposedAlias_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("alias");
    // The rows pin the rule: one point before .db or .dbf, in either case, drops the extension;
    // any other name only loses its points and blanks, so "a.b.db" keeps "db" as text.
    QTest::newRow("Paradox, capitals") << "ORDERS.DB"
                                       << "ORDERS";
    QTest::newRow("xBase") << "orders.dbf"
                           << "orders";
    QTest::newRow("other extension") << "my.table.x"
                                     << "mytablex";
    QTest::newRow("two points, table extension last") << "a.b.db"
                                                      << "abdb";
    QTest::newRow("blanks") << "Order Items"
                            << "OrderItems";
    QTest::newRow("point first") << ".hidden"
                                 << "hidden";
    QTest::newRow("no extension") << "Customers"
                                  << "Customers";
}

void AddTableTest::proposedAlias()
{
    QFETCH(QString, row);
    QFETCH(QString, alias);
    QCOMPARE(TFormWQAddTable::ProposedAlias(row), alias);

    // Selecting the row puts the proposal into the alias box, whatever its length.
    TFormWQAddTable dialog;
    // Row 0 is the name five times over, so a long name gets its own proposal too; moving from row
    // 1 to row 0 makes the current row change twice.
    dialog.LBTable->addItem(row + row + row + row + row);
    dialog.LBTable->addItem(row);
    dialog.LBTable->setCurrentRow(1);
    // Only setCurrentRow is called here, with no click handler, so the alias box follows the
    // change of current row itself.
    QCOMPARE(dialog.EAlias->text(), alias);
    dialog.LBTable->setCurrentRow(0);
    QCOMPARE(dialog.EAlias->text(), TFormWQAddTable::ProposedAlias(row + row + row + row + row));
}

void AddTableTest::databaseListShowsDrivers()
{
    PromptRecorder prompts;
    TFormWQAddTable dialog;
    QStringList items;
    for (int i = 0; i < dialog.CBDatabase->count(); ++i)
        items << dialog.CBDatabase->itemText(i);
    // Sorted by alias name, so NWIND comes before PLAIN. A driver name follows four blanks in
    // brackets, and PLAIN's empty driver adds nothing.
    QCOMPARE(items, (QStringList{"ALPHA    (STANDARD)", "BETA    (STANDARD)", "GAMMA    (STANDARD)",
                                 "NWIND    (MSACCESS)", "PLAIN"}));
    // AliasNames holds the bare names in the box's order, so a box index maps straight to a name;
    // later tests find NWIND and DEMO through indexOf on it.
    QCOMPARE(dialog.AliasNames(), (QStringList{"ALPHA", "BETA", "GAMMA", "NWIND", "PLAIN"}));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Table With BDE"));
    QCOMPARE(dialog.size(), QSize(477, 230));
    QVERIFY(!dialog.BBHelp->isEnabled());
}

void AddTableTest::placedAtBottomCentre()
{
    PromptRecorder prompts;
    TFormWQAddTable dialog;
    dialog.show();
    // frameGeometry includes the window frame, so the outer bottom edge is compared with the
    // bottom of the screen's whole geometry.
    const QRect screen = dialog.screen()->geometry();
    const QRect frame = dialog.frameGeometry();
    QCOMPARE(frame.bottom(), screen.bottom());
    // A one-pixel tolerance allows for halving an odd width.
    QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= 1);
    // The first visit starts on the first database.
    QCOMPARE(dialog.CBDatabase->currentIndex(), 0);
    QVERIFY(prompts.errors.isEmpty());
}

void AddTableTest::chooseByFile_data()
{
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<QStringList>("handed");
    // The folder with its trailing separator becomes the database and the whole file name becomes
    // the table. The alias drops only the last extension, so "my.sales.dbf" gives "my.sales" and
    // keeps the inner point that ProposedAlias would remove.
    QTest::newRow("Paradox table")
        << QStringList{"/data/cust.db"} << QStringList{"/data/|cust.db|cust"};
    QTest::newRow("points in the name")
        << QStringList{"/data/my.sales.dbf"} << QStringList{"/data/|my.sales.dbf|my.sales"};
    QTest::newRow("no extension") << QStringList{"/data/sub/notes"}
                                  << QStringList{"/data/sub/|notes|notes"};
    // At the root the database is "/" alone; the .mdb extension is dropped from the alias like the
    // others.
    QTest::newRow("at the root") << QStringList{"/nwind.mdb"} << QStringList{"/|nwind.mdb|nwind"};
    // An empty answer stands for the file dialog being cancelled: nothing is handed over, yet the
    // dialog still closes as Accepted.
    QTest::newRow("cancelled") << QStringList() << QStringList();
}

// Database File... hands the chosen file over and closes with OK, also when
// the file dialog is cancelled.
void AddTableTest::chooseByFile()
{
    QFETCH(QStringList, answer);
    QFETCH(QStringList, handed);
    PromptRecorder prompts;
    // One answer is queued for the single open request that the click makes.
    prompts.openAnswers = {answer};
    TFormWQAddTable dialog;
    Handed received;
    received.attach(dialog);
    dialog.show();
    // GAMMA is chosen first, yet LastDatabaseIndex stays 0 afterwards, so closing through Database
    // File... does not store the box's index.
    dialog.CBDatabase->setCurrentIndex(2);

    dialog.BBDataBaseFileClick();

    QCOMPARE(received.tables, handed);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(prompts.openRequests.size(), 1);
    // The caption must equal TableFileChoice::DialogRequest's caption, so the dialog asks with
    // that shared request.
    QCOMPARE(prompts.openRequests[0].caption, TableFileChoice::DialogRequest().caption);
    QCOMPARE(TFormWQAddTable::LastDatabaseIndex, 0);
}

// With no table or no database selected, Add, a double click and Brows data
// do nothing and say nothing.
void AddTableTest::nothingSelectedDoesNothing()
{
    PromptRecorder prompts;
    int modalRuns = 0;
    // Every modal run is counted and answered with Accepted, so a viewer that opened would show up
    // in modalRuns.
    Prompts::hooks().execDialog = [&](QDialog *) { return ++modalRuns, int(QDialog::Accepted); };
    TFormWQAddTable dialog;
    Handed received;
    received.attach(dialog);
    dialog.show();
    // Empty because ALPHA's folder was created empty.
    QCOMPARE(dialog.LBTable->count(), 0); // ALPHA has no tables

    dialog.BBAddClick();
    dialog.LBTableDblClick();
    dialog.BBBrowClick();
    dialog.LBTable->addItem("orders");
    dialog.LBTable->setCurrentRow(0);
    // Index -1 leaves no database while a table row is current, the second half of the rule.
    dialog.CBDatabase->setCurrentIndex(-1);
    dialog.BBAddClick();
    dialog.BBBrowClick();

    QVERIFY(received.tables.isEmpty());
    QCOMPARE(modalRuns, 0);
    QVERIFY(prompts.errors.isEmpty());
    QVERIFY(prompts.warnings.isEmpty());
    // No path reached OK, so the result stays Rejected.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// A table of an Access database hides the database box and its label at once
// and clears ShowDatabase; a dialog opened with ShowDatabase false hides them.
void AddTableTest::accessTableHidesDatabaseBox()
{
    PromptRecorder prompts;
    TFormWQAddTable dialog;
    Handed received;
    received.attach(dialog);
    dialog.show();
    // Both are visible only after show(), which is why show comes first.
    QVERIFY(dialog.CBDatabase->isVisible() && dialog.LDB->isVisible());

    // BETA is a STANDARD alias, and adding from it leaves ShowDatabase true.
    dialog.CBDatabase->setCurrentIndex(1);
    dialog.LBTable->addItem("folder table");
    dialog.LBTable->setCurrentRow(0);
    dialog.BBAddClick();
    QVERIFY(dialog.ShowDatabase);
    QVERIFY(dialog.CBDatabase->isVisible());

    // indexOf on AliasNames gives NWIND's box index, 3 here. CBDatabaseChange is called explicitly
    // so LBTable is filled with NWIND's tables.
    dialog.CBDatabase->setCurrentIndex(dialog.AliasNames().indexOf("NWIND"));
    dialog.CBDatabaseChange();
    const QList<QListWidgetItem *> customers =
        dialog.LBTable->findItems("Customers", Qt::MatchExactly);
    QCOMPARE(customers.size(), 1);
    dialog.LBTable->setCurrentItem(customers[0]);
    // The typed alias "Cu" replaces the proposal; the hand-over takes EAlias as it stands.
    dialog.EAlias->setText("Cu");
    dialog.BBAddClick();

    QCOMPARE(received.tables, (QStringList{"BETA|folder table|foldertable", "NWIND|Customers|Cu"}));
    QVERIFY(!dialog.ShowDatabase);
    QVERIFY(dialog.CBDatabase->isHidden() && dialog.LDB->isHidden());
    QVERIFY(dialog.isVisible()); // stays open for more tables
    QVERIFY(prompts.errors.isEmpty());

    // A fresh dialog with ShowDatabase cleared before show() hides the box and label as it
    // appears.
    TFormWQAddTable next;
    next.ShowDatabase = false;
    next.show();
    QVERIFY(next.CBDatabase->isHidden() && next.LDB->isHidden());
}

void AddTableTest::lastDatabaseRememberedOnClose_data()
{
    // Which way the dialog is closed.
    QTest::addColumn<int>("way"); // 0 Close, 1 Esc, 2 the close box, 3 Database File...
    QTest::addColumn<int>("nextIndex");
    // Close and Esc store index 2 for the next dialog. The close box and Database File... store
    // nothing, so the next dialog starts at the 0 that init set.
    QTest::newRow("Close") << 0 << 2;
    QTest::newRow("Esc") << 1 << 2;
    QTest::newRow("close box") << 2 << 0;
    QTest::newRow("Database File") << 3 << 0;
}

// The database chosen at the last Close is where the next dialog starts.
void AddTableTest::lastDatabaseRememberedOnClose()
{
    QFETCH(int, way);
    QFETCH(int, nextIndex);
    PromptRecorder prompts;
    {
        // The inner block destroys this dialog before `next` is built, so `next` has only the
        // static index to go on.
        TFormWQAddTable dialog;
        dialog.show();
        dialog.CBDatabase->setCurrentIndex(2);
        dialog.CBDatabaseChange();
        if (way == 0)
            dialog.BBCloseClick();
        else if (way == 1)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (way == 2)
            dialog.close();
        else
            dialog.BBDataBaseFileClick();
        QVERIFY(!dialog.isVisible());
    }
    TFormWQAddTable next;
    next.show();
    QCOMPARE(next.CBDatabase->currentIndex(), nextIndex);
    // GetSelectedDatabase gives the name at the current index, for example index 2 gives "GAMMA".
    QCOMPARE(next.GetSelectedDatabase(), next.AliasNames().value(nextIndex));
}

// Brows data shows the selected table, opened read-only, and frees it afterwards.
void AddTableTest::browsShowsTheTableReadOnly()
{
    // DEMO is not among init's aliases.
    Session().reloadAliases(); // the demo aliases
    PromptRecorder prompts;
    // A QPointer turns null when the table is destroyed, which lets the test see that Brows frees
    // it after the viewer returns.
    QPointer<TTable> shown;
    bool readOnlyAndOpen = false;
    // The table exists only while the viewer runs, so it is checked inside the modal hook.
    Prompts::hooks().execDialog = [&](QDialog *dialog) {
        auto *viewer = qobject_cast<TFormWQViewData *>(dialog);
        // qobject_cast gives null for any other dialog, and readOnlyAndOpen then stays false.
        shown = viewer ? qobject_cast<TTable *>(viewer->DataSet()) : nullptr;
        // The test only needs the name to start with "customers", so it does not rely on any
        // extension.
        readOnlyAndOpen = shown && shown->ReadOnly() && shown->Active() &&
                          shown->DatabaseName() == "DEMO" &&
                          shown->TableName().startsWith("customers");
        return int(QDialog::Accepted);
    };
    TFormWQAddTable dialog;
    dialog.show();
    dialog.CBDatabase->setCurrentIndex(dialog.AliasNames().indexOf("DEMO"));
    dialog.CBDatabaseChange();
    // MatchStartsWith for the same reason; exactly one row must match.
    const QList<QListWidgetItem *> rows =
        dialog.LBTable->findItems("customers", Qt::MatchStartsWith);
    QCOMPARE(rows.size(), 1);
    dialog.LBTable->setCurrentItem(rows[0]);

    dialog.BBBrowClick();

    QVERIFY(readOnlyAndOpen);
    // Null here means the table was destroyed once BBBrowClick returned.
    QVERIFY(shown.isNull());
    QVERIFY(prompts.errors.isEmpty());
}

WREN_TEST_MAIN(AddTableTest)
#include "tst_TFormWQAddTable.moc"
