/*
 * Tests the query editor dialog TFormQuery from end to end. Each test fills the form's WorkQuery
 * lists with records from the builders, then calls show() so the pages load from those lists. It
 * then drives buttons, page changes and the link diagram, and checks the lists, the page widgets,
 * the diagram's table windows and the prompts seen. PromptRecorder collects warnings, errors and
 * file-open requests, with queued answers for the open requests. The callback given to
 * workModalRuns receives each modal dialog and returns its result code. Records meant to appear on
 * the pages must be added before show(), and cleanup reloads the session aliases after tests that
 * replace them.
 */
#include "EditorTestSupport.h"
#include "db/TTable.h"
#include "diagram/TQueryField.h"
#include "diagram/TWQLinkCtrl.h"
#include "dialogs/TFormWQAddTable.h"
#include "dialogs/TFormWQViewData.h"
#include "dialogs/TFormWQViewText.h"
#include "editor/FieldsPage.h"
#include "editor/GroupsPage.h"
#include "editor/SortsPage.h"
#include "editor/TableLinksPage.h"
#include "editor/TablesPage.h"
#include "editor/WherePage.h"
#include "tests/model/RecordBuilders.h"
#include "tests/ui/PromptRecorder.h"
#include "tests/ui/WrenTestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Collects the texts in row order, so a list widget's whole contents can be checked in one
// QCOMPARE.
QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Window captions in the order TableWindows returns them, which is the order the windows were
// added.
QStringList windowCaptions(const TWQLinkCtrl *control)
{
    QStringList captions;
    for (const TQueryField *window : control->TableWindows())
        captions << window->Caption();
    return captions;
}

// Output column names in the order of the query's field records.
QStringList columnNames(const TWrenQuery &query)
{
    QStringList names;
    for (const TWQFieldRec *field : query.WQFields()->Items<TWQFieldRec>())
        names << field->ColumnName.text();
    return names;
}

// Every record of a list, as bytes, for comparing definitions whole.
QList<QByteArray> records(const TWQList *list)
{
    QList<QByteArray> all;
    for (int i = 0; i < list->Count(); ++i)
        all << QByteArray(static_cast<const char *>(list->Get(i)), list->Size());
    return all;
}

} // namespace

// Each _data function supplies rows to the test slot of the same name, which reads them with
// QFETCH.
class TFormQueryTest : public QObject {
    Q_OBJECT

private slots:
    // Some tests replace the session's aliases, and reloading them after every test keeps one
    // test's aliases out of the next.
    void cleanup() { Session().reloadAliases(); }

    void commitRefusedWithoutColumns_data();
    void commitRefusedWithoutColumns();
    void storedLinksWithoutWindowsWrittenBack();
    void titleFollowsPage_data();
    void titleFollowsPage();
    void columnListsRefreshOnLeavingFields();
    void addTablesByFile();
    void removeTableTakesItsEntries();
    void tableThatCannotBeOpened();
    void showDatabaseFromFirstTable_data();
    void showDatabaseFromFirstTable();
    void accessRuleAcrossVisits();
    void viewersShowWorkQuery();
};

void TFormQueryTest::commitRefusedWithoutColumns_data()
{
    // The button index picks the click in the if chain below: 0 for OK, 1 for Brows Data, 2 for
    // View SQL.
    QTest::addColumn<int>("button");
    QTest::newRow("OK") << 0;
    QTest::newRow("Brows Data") << 1;
    QTest::newRow("View SQL") << 2;
}

// OK, Brows Data and View SQL all refuse an empty column list: the Fields page
// shows with the tree focused, the warning is shown, nothing is written and
// no viewer runs.
void TFormQueryTest::commitRefusedWithoutColumns()
{
    QFETCH(int, button);
    PromptRecorder prompts;
    int modalRuns = 0;
    // Every run would report Accepted, so a count of 0 after the click shows that no viewer dialog
    // was started.
    workModalRuns([&](QDialog *) { return ++modalRuns, QDialog::Accepted; });

    TFormQuery form;
    // A stored link and Duplicate false give state that the refused button must leave as it is; no
    // field record is added, so the column list stays empty.
    addRecord(form.WorkQuery->WQTableLinks(), linkRec(lkEqual, "A", "x", "B", "y"));
    form.WorkQuery->SetDuplicate(false);
    form.show();
    form.Tables->CBRemove->setChecked(true);
    // The snapshot is taken after this diagram edit, so the final comparison catches only what the
    // button click itself writes into the link list.
    form.TableLinks->LinkCtrl->AddLink({lkLeftOuter, "C", "p", "D", "q"});
    const QList<QByteArray> linksBefore = records(form.WorkQuery->WQTableLinks());

    if (button == 0)
        form.BBOKClick();
    else if (button == 1)
        form.BBViewDataClick();
    else
        form.BBViewSQLClick();

    // The refusal switches to the Fields page, and the title and focus follow that page.
    QCOMPARE(form.TNotebook->currentIndex(), int(TFormQuery::PageFields));
    QCOMPARE(form.windowTitle(), QStringLiteral("Fields"));
    QCOMPARE(form.focusWidget(), form.Fields->FieldAllField);
    QCOMPARE(prompts.warnings, QStringList{"Prease insert table before continue"});
    QVERIFY(form.isVisible());
    // The dialog was neither accepted nor closed, so its result keeps the Rejected value.
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(modalRuns, 0);
    QCOMPARE(form.WorkQuery->Duplicate(), false);
    QCOMPARE(records(form.WorkQuery->WQTableLinks()), linksBefore);
}

// Links whose aliases name no table window stay in the diagram and come back
// unchanged, in their order, followed by links made since.
void TFormQueryTest::storedLinksWithoutWindowsWrittenBack()
{
    PromptRecorder prompts;
    TFormQuery form;
    TWrenQuery &query = *form.WorkQuery;
    // One output column lets OK pass the empty-column check that commitRefusedWithoutColumns
    // covers.
    addRecord(query.WQFields(), fieldRec("1", "One"));
    // No table records exist, so neither stored link has a window for its aliases in the diagram.
    addRecord(query.WQTableLinks(), linkRec(lkRightOuter, "Gone", "Id", "Away", "Ref"));
    addRecord(query.WQTableLinks(), linkRec(lkNotEqual, "X", "a", "Y", "b"));
    // Snapshot taken before show(), so the two stored links are compared as they were written.
    const QList<QByteArray> stored = records(query.WQTableLinks());
    form.show();
    form.TableLinks->LinkCtrl->AddLink({lkLess, "P", "f", "Q", "g"});

    form.BBOKClick();

    QCOMPARE(form.result(), int(QDialog::Accepted));
    // Two stored links plus the one made in the diagram give 3; the stored pair keeps indexes 0
    // and 1 and the new link lands at index 2.
    QCOMPARE(query.WQTableLinks()->Count(), 3);
    QCOMPARE(records(query.WQTableLinks()).mid(0, 2), stored);
    const TWQLinkRec *made = query.WQTableLinks()->Item<TWQLinkRec>(2);
    QCOMPARE(made->LinkType, quint8(lkLess));
    // Joining the four texts checks them all at once: "P" + "f" + "Q" + "g" gives "PfQg".
    QCOMPARE(made->FromAlias.text() + made->FromField.text() + made->ToAlias.text() +
                 made->ToField.text(),
             QStringLiteral("PfQg"));
    QVERIFY(prompts.warnings.isEmpty());
}

void TFormQueryTest::titleFollowsPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("title");
    QTest::newRow("0") << 0 << "Tables";
    QTest::newRow("1") << 1 << "Table Links";
    QTest::newRow("2") << 2 << "Fields";
    QTest::newRow("3") << 3 << "Where";
    QTest::newRow("4") << 4 << "Groups";
    QTest::newRow("5") << 5 << "Sorts";
}

// Opened on a page, the dialog is titled with the page's name, and so after
// every change of page.
void TFormQueryTest::titleFollowsPage()
{
    QFETCH(int, page);
    QFETCH(QString, title);
    PromptRecorder prompts;
    TFormQuery form;
    // Before show() and before any page change, the title is already the name of page 0.
    QCOMPARE(form.windowTitle(), QStringLiteral("Tables"));
    // The page and the field are both set before show(), and show() applies both.
    form.TNotebook->setCurrentIndex(page);
    addRecord(form.WorkQuery->WQFields(), fieldRec("T.'Name'", "Name"));
    form.show();
    QCOMPARE(form.windowTitle(), title);
    // The Where page's column box is filled at show() from the one field, whichever page is
    // current.
    QCOMPARE(form.Where->CBField->count(), 1);

    // (page + 1) % 6 wraps Sorts (5) back to Tables (0), so every row moves to a different page;
    // PageName supplies the expected title.
    form.TNotebook->setCurrentIndex((page + 1) % 6);
    QCOMPARE(form.windowTitle(), TFormQuery::PageName((page + 1) % 6));
}

// The Where, Groups and Sorts pages offer the columns as they were when the
// user last left the Fields page.
void TFormQueryTest::columnListsRefreshOnLeavingFields()
{
    PromptRecorder prompts;
    TFormQuery form;
    // Starts on Fields, so each later page change is a departure from Fields.
    form.TNotebook->setCurrentIndex(TFormQuery::PageFields);
    addRecord(form.WorkQuery->WQFields(), fieldRec("T.'A'", "A"));
    form.show();
    // At show() the lists already hold the one column present then.
    QCOMPARE(itemTexts(form.Groups->LBGroupsAll), QStringList{"A"});

    // B is added while Fields is current; leaving Fields for Where refills the lists with A and B.
    addRecord(form.WorkQuery->WQFields(), fieldRec("T.'B'", "B"));
    form.TNotebook->setCurrentIndex(TFormQuery::PageWhere);
    QCOMPARE(form.Where->CBField->count(), 2);
    // After the refill the box has no column selected.
    QCOMPARE(form.Where->CBField->currentIndex(), -1);

    // C is added while Where is current; moving on to Sorts does not leave Fields, so every list
    // keeps A and B.
    addRecord(form.WorkQuery->WQFields(), fieldRec("T.'C'", "C"));
    form.TNotebook->setCurrentIndex(TFormQuery::PageSorts);
    QCOMPARE(itemTexts(form.Sorts->LBSortAll), (QStringList{"A", "B"}));
    QCOMPARE(itemTexts(form.Groups->LBGroupsAll), (QStringList{"A", "B"}));
}

// "With Database File": the folder becomes the database, the file the table,
// the file name without extension the alias; the table is listed, its fields
// go into the tree (sorted, letter case ignored) and a window opens in the
// diagram. The same alias again is refused; another letter case is another alias.
void TFormQueryTest::addTablesByFile()
{
    const QString folder = demoFolder();
    QVERIFY(QFile::exists(folder + "customers.db"));
    PromptRecorder prompts;
    // One answer for each of the three BBTableClick calls below: the file twice, then an empty
    // answer that stands for a cancelled dialog.
    prompts.openAnswers = {{folder + "customers.db"}, {folder + "customers.db"}, {}};
    TFormQuery form;
    form.show();

    form.Tables->BBTableClick();

    QCOMPARE(prompts.openRequests.size(), 1);
    QCOMPARE(prompts.openRequests[0].caption, QStringLiteral("Select Database File"));
    QCOMPARE(prompts.openRequests[0].filter,
             QStringLiteral("Paradox Files (*.db);;xBase Files (*.dbf);;Access File (*.mdb);;"
                            "All File (*.*)"));
    QCOMPARE(prompts.openRequests[0].defaultSuffix, QStringLiteral("db"));
    // The database name is the folder with its trailing separator, since folder + "customers.db"
    // formed the path checked above.
    QCOMPARE(form.FNewDatabaseName, folder);
    QCOMPARE(form.FNewTableName, QStringLiteral("customers.db"));
    QCOMPARE(form.FNewAlias, QStringLiteral("customers"));
    TWrenQuery &query = *form.WorkQuery;
    QCOMPARE(query.WQTables()->Count(), 1);
    const TWQTableRec *added = query.WQTables()->Item<TWQTableRec>(0);
    QCOMPARE(added->DatabaseName.text(), folder);
    QCOMPARE(added->TableName.text(), QStringLiteral("customers.db"));
    QCOMPARE(added->Alias.text(), QStringLiteral("customers"));
    QCOMPARE(itemTexts(form.Tables->LBTable), QStringList{"customers"});
    QCOMPARE(topLevelTexts(form.Fields->FieldAllField), QStringList{"customers"});
    QCOMPARE(windowCaptions(form.TableLinks->LinkCtrl), QStringList{"customers"});

    // Opens the same table separately to build the field list the tree is expected to show.
    TTable table;
    table.SetDatabaseName(folder);
    table.SetTableName("customers.db");
    table.Open();
    QStringList expected;
    for (int i = 0; i < table.FieldCount(); ++i)
        expected << table.Fields(i)->FieldName();
    // The tree's order ignores letter case, so "addr" sorts before "City"; the expected list is
    // sorted the same way.
    std::sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QStringList shown;
    const QTreeWidgetItem *node = form.Fields->FieldAllField->topLevelItem(0);
    for (int i = 0; i < node->childCount(); ++i)
        shown << node->child(i)->text(0);
    // Guards against both lists being empty, which would let the comparison pass without checking
    // anything.
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown, expected);

    // The second pick of the same file yields the alias customers again, so it is refused: nothing
    // is listed, added to the tree or opened a second time.
    form.Tables->BBTableClick();
    QCOMPARE(prompts.warnings, QStringList{"The Alias [customers] redefine."});
    QCOMPARE(query.WQTables()->Count(), 1);
    QCOMPARE(form.Tables->LBTable->count(), 1);
    QCOMPARE(form.Fields->FieldAllField->topLevelItemCount(), 1);
    QCOMPARE(query.OpenTables()->Count(), 1);

    // The third answer is empty, so nothing is added.
    form.Tables->BBTableClick(); // cancelled
    QCOMPARE(query.WQTables()->Count(), 1);

    // Sets the pending names directly and calls AddNewTable, skipping the file prompt, to add an
    // alias that differs from the first only in case.
    form.FNewDatabaseName = folder;
    form.FNewTableName = "customers.db";
    form.FNewAlias = "Customers";
    form.Tables->AddNewTable();
    QCOMPARE(itemTexts(form.Tables->LBTable), (QStringList{"customers", "Customers"}));
    QCOMPARE(windowCaptions(form.TableLinks->LinkCtrl), (QStringList{"customers", "Customers"}));
    // Placed side by side, though the diagram's page was never shown.
    const QList<TQueryField *> windows = form.TableLinks->LinkCtrl->TableWindows();
    // Same row as the first window and starting past its right edge, so the two windows do not
    // overlap.
    QCOMPARE(windows[1]->y(), windows[0]->y());
    QVERIFY(windows[1]->x() > windows[0]->x() + windows[0]->width());
    // Still only the one warning: the alias differing in case was accepted.
    QCOMPARE(prompts.warnings.size(), 1);
    QVERIFY(prompts.errors.isEmpty());
}

// Removing a table takes its record, its list item, tree node, window and
// links, its output columns and, per column, the first group, sort and
// criterion that name it. Columns typed without "alias." stay, and so do the
// columns of a table whose alias merely ends in the removed one.
void TFormQueryTest::removeTableTakesItsEntries()
{
    PromptRecorder prompts;
    TFormQuery form;
    TWrenQuery &query = *form.WorkQuery;
    // The alias OC ends in C, so removing C must match whole aliases only.
    addRecord(query.WQTables(), tableRec("DEMO", "customers.db", "C"));
    addRecord(query.WQTables(), tableRec("DEMO", "orders.db", "OC"));
    addRecord(query.WQTableLinks(), linkRec(lkEqual, "C", "CustNo", "OC", "CustNo"));
    addRecord(query.WQFields(), fieldRec("C.'Company'", "Company"));
    addRecord(query.WQFields(), fieldRec("C.'CustNo'", "CustNo"));
    addRecord(query.WQFields(), fieldRec("OC.'OrderNo'", "OrderNo"));
    // This expression has no "alias." prefix, so removing a table never takes it.
    addRecord(query.WQFields(), fieldRec("UPPER (Company)", "Upper"));
    // Two groups name Company; removing C takes only the first of them.
    for (const char *column : {"Company", "Company", "OrderNo"})
        addRecord(query.WQGroups(), groupRec(column));
    // Removing C takes the CustNo sort and the first Company sort (the descending one), leaving
    // the ascending one shown as "A - Company".
    addRecord(query.WQSorts(), sortRec(sdAscending, "CustNo"));
    addRecord(query.WQSorts(), sortRec(sdDescending, "Company"));
    addRecord(query.WQSorts(), sortRec(sdAscending, "Company"));
    // Removing C takes the first Company criterion and the CustNo one; the second Company
    // criterion stays, and the OrderNo criterion stays with its OR shown.
    addRecord(query.WQCriterias(), criteriaRec("Company", coEqual, "'x'"));
    addRecord(query.WQCriterias(), criteriaRec("Company", coEqual, "'y'"));
    addRecord(query.WQCriterias(), criteriaRec("CustNo", coGreater, "1"));
    addRecord(query.WQCriterias(), criteriaRec("OrderNo", coGreater, "5", {}, cjOr));
    form.show();
    QVERIFY2(prompts.errors.isEmpty(), qPrintable(prompts.errors.join('\n')));
    // The stored link joins two tables that both opened, so the diagram shows it.
    QCOMPARE(form.TableLinks->LinkCtrl->Links().size(), size_t(1));

    // With no row selected the click removes nothing.
    form.Tables->BBRemoveTableClick(); // nothing selected
    QCOMPARE(query.WQTables()->Count(), 2);

    form.Tables->LBTable->setCurrentRow(0);
    form.Tables->BBRemoveTableClick();

    QCOMPARE(itemTexts(form.Tables->LBTable), QStringList{"OC"});
    QCOMPARE(query.WQTables()->Count(), 1);
    QCOMPARE(query.WQTables()->Item<TWQTableRec>(0)->Alias.text(), QStringLiteral("OC"));
    QCOMPARE(query.OpenTables()->Count(), 1);
    QCOMPARE(topLevelTexts(form.Fields->FieldAllField), QStringList{"OC"});
    QCOMPARE(windowCaptions(form.TableLinks->LinkCtrl), QStringList{"OC"});
    QCOMPARE(form.TableLinks->LinkCtrl->Links().size(), size_t(0));
    // Only C's two columns go; OrderNo belongs to OC and Upper has no prefix.
    QCOMPARE(columnNames(query), (QStringList{"OrderNo", "Upper"}));
    QCOMPARE(itemTexts(form.Fields->ListBoxSelect), (QStringList{"OrderNo", "Upper"}));
    QCOMPARE(itemTexts(form.Groups->LBGroup), (QStringList{"Company", "OrderNo"}));
    QCOMPARE(itemTexts(form.Sorts->LBSort), QStringList{"A - Company"});
    QCOMPARE(itemTexts(form.Where->LBSelect), (QStringList{"Company = 'y'", "OR OrderNo > 5"}));
    // Each list still has entries, and its remove button stays enabled.
    QVERIFY(form.Groups->BBGroupRemove->isEnabled());
    QVERIFY(form.Sorts->BBSortRemove->isEnabled());
    QVERIFY(form.Where->BBRemove->isEnabled());

    // Row 0 is now OC. Removing it takes OrderNo and its group but leaves the Company group, whose
    // column was already gone with C.
    form.Tables->LBTable->setCurrentRow(0);
    form.Tables->BBRemoveTableClick();
    QCOMPARE(columnNames(query), QStringList{"Upper"});
    QCOMPARE(itemTexts(form.Groups->LBGroup), QStringList{"Company"});
    QVERIFY(form.Fields->FieldAllField->topLevelItemCount() == 0);
    QVERIFY(form.TableLinks->LinkCtrl->TableWindows().isEmpty());
}

// A table of the definition that cannot be opened is reported once, stays
// listed without a tree node or window, and OK keeps every record naming it.
void TFormQueryTest::tableThatCannotBeOpened()
{
    PromptRecorder prompts;
    TFormQuery form;
    TWrenQuery &query = *form.WorkQuery;
    // The first table cannot be opened; the link, a column, a group, a sort and a criterion all
    // name its alias Missing or its column Ref.
    addRecord(query.WQTables(), tableRec("DEMO", "nosuch.db", "Missing"));
    addRecord(query.WQTables(), tableRec("DEMO", "customers.db", "C"));
    addRecord(query.WQTableLinks(), linkRec(lkLeftOuter, "Missing", "Ref", "C", "CustNo"));
    addRecord(query.WQFields(), fieldRec("Missing.'Ref'", "Ref"));
    addRecord(query.WQFields(), fieldRec("C.'Company'", "Company"));
    addRecord(query.WQGroups(), groupRec("Ref"));
    addRecord(query.WQSorts(), sortRec(sdDescending, "Ref"));
    addRecord(query.WQCriterias(), criteriaRec("Ref", coIsNull, {}));
    // A full copy of every list before show(), to compare against after OK.
    TWrenQuery before;
    before.Assign(&query);

    form.show();

    // One error for the one table, and show() goes on to load C.
    QCOMPARE(prompts.errors.size(), 1);
    QVERIFY2(prompts.errors[0].contains("nosuch"), qPrintable(prompts.errors[0]));
    QCOMPARE(itemTexts(form.Tables->LBTable), (QStringList{"Missing", "C"}));
    QCOMPARE(topLevelTexts(form.Fields->FieldAllField), QStringList{"C"});
    QCOMPARE(windowCaptions(form.TableLinks->LinkCtrl), QStringList{"C"});
    // No override cursor is left set after the failed open.
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    form.BBOKClick();

    QCOMPARE(form.result(), int(QDialog::Accepted));
    // Pointers to the member functions let one loop compare all six lists.
    for (auto list : {&TWrenQuery::WQTables, &TWrenQuery::WQTableLinks, &TWrenQuery::WQFields,
                      &TWrenQuery::WQCriterias, &TWrenQuery::WQGroups, &TWrenQuery::WQSorts})
        QCOMPARE(records((query.*list)()), records((before.*list)()));
}

void TFormQueryTest::showDatabaseFromFirstTable_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("showDatabase");
    // Only a first table on NWIND, in any letter case, hides the database box; a folder, an empty
    // name or an unknown alias first all show it.
    QTest::newRow("Access alias first") << "NWIND"
                                        << "DEMO" << false;
    QTest::newRow("Access alias, other case") << "nwind"
                                              << "DEMO" << false;
    // NWIND second does not hide the box, so only the first table counts.
    QTest::newRow("other alias first") << "DEMO"
                                       << "NWIND" << true;
    QTest::newRow("folder first") << "/tmp/"
                                  << "NWIND" << true;
    QTest::newRow("no database first") << ""
                                       << "NWIND" << true;
    QTest::newRow("unknown alias first") << "GONE"
                                         << "NWIND" << true;
}

// Only the definition's first table decides, and only when it names an alias.
void TFormQueryTest::showDatabaseFromFirstTable()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, showDatabase);
    // NWIND uses the MSACCESS driver and DEMO the STANDARD one; cleanup reloads the aliases
    // afterwards.
    Session().setAliases(
        {{"DEMO", "STANDARD", {{"Path", demoFolder()}}},
         {"NWIND", "MSACCESS", {{"Path", WREN_SHARED_TESTDATA "/access/nwind.mdb"}}}});
    PromptRecorder prompts;
    TFormQuery form;
    // Both records are in place before show(), which decides FShowDatabase from them.
    addRecord(form.WorkQuery->WQTables(), tableRec(first, "Customers", "A"));
    addRecord(form.WorkQuery->WQTables(), tableRec(second, "Orders", "B"));
    form.show();
    QCOMPARE(form.FShowDatabase, showDatabase);
    QCOMPARE(form.Tables->LBTable->count(), 2);
}

// Adding a table of an Access database hides the database box at once; the
// editor carries that to the next visit of the add-table dialog.
void TFormQueryTest::accessRuleAcrossVisits()
{
    Session().setAliases(
        {{"DEMO", "STANDARD", {{"Path", demoFolder()}}},
         {"NWIND", "MSACCESS", {{"Path", WREN_SHARED_TESTDATA "/access/nwind.mdb"}}}});
    PromptRecorder prompts;
    TFormQuery form;
    form.show();

    // One entry per visit of the add-table dialog: whether the box was shown on opening, whether
    // it was still shown after adding, and the proposed alias.
    QList<bool> boxShownAtStart;
    QList<bool> boxShownAfterAdd;
    QStringList proposed;
    workModalRuns([&](QDialog *dialog) {
        auto *add = qobject_cast<TFormWQAddTable *>(dialog);
        // Any other dialog is rejected and left alone.
        if (!add)
            return int(QDialog::Rejected);
        // Shown so that isVisible reflects the dialog's own layout.
        add->show();
        boxShownAtStart << (add->CBDatabase->isVisible() && add->LDB->isVisible());
        // Acts only on the visit where the box is shown; on a visit where it is hidden the dialog
        // is just closed.
        if (add->CBDatabase->isVisible()) {
            // Selects NWIND and then runs the change handler so the dialog lists NWIND's tables.
            add->CBDatabase->setCurrentIndex(add->AliasNames().indexOf("NWIND"));
            add->CBDatabaseChange();
            const auto customers = add->LBTable->findItems("Customers", Qt::MatchExactly);
            if (!customers.isEmpty())
                add->LBTable->setCurrentItem(customers[0]);
            // The alias the dialog proposes once Customers is selected.
            proposed << add->EAlias->text();
            add->BBAddClick();
            // Records true if either the box or its label is still visible after the add.
            boxShownAfterAdd << (add->CBDatabase->isVisible() || add->LDB->isVisible());
        }
        add->BBCloseClick();
        // The dialog's own result becomes the modal run's result.
        return add->result();
    });

    form.Tables->BBBDEClick();
    QCOMPARE(boxShownAtStart, QList<bool>{true});
    QCOMPARE(boxShownAfterAdd, QList<bool>{false});
    QCOMPARE(proposed, QStringList{"Customers"});
    QCOMPARE(form.FShowDatabase, false);
    QCOMPARE(itemTexts(form.Tables->LBTable), QStringList{"Customers"});
    QCOMPARE(form.WorkQuery->WQTables()->Item<TWQTableRec>(0)->DatabaseName.text(),
             QStringLiteral("NWIND"));
    QVERIFY2(prompts.errors.isEmpty(), qPrintable(prompts.errors.join('\n')));
    QCOMPARE(topLevelTexts(form.Fields->FieldAllField), QStringList{"Customers"});

    // The second visit opens with the box hidden, because FShowDatabase stayed false.
    form.Tables->BBBDEClick();
    QCOMPARE(boxShownAtStart, (QList<bool>{true, false}));
    QCOMPARE(form.FShowDatabase, false);
}

// Brows Data runs a fresh copy of the working query each time; View SQL shows
// the working query's SELECT.
void TFormQueryTest::viewersShowWorkQuery()
{
    PromptRecorder prompts;
    TFormQuery form;
    TWrenQuery &query = *form.WorkQuery;
    // One table and one column, so both buttons pass the empty-column check.
    addRecord(query.WQTables(), tableRec("DEMO", "customers.db", "C"));
    addRecord(query.WQFields(), fieldRec("C.'Company'", "Company"));
    form.show();
    form.Tables->CBRemove->setChecked(false);

    QList<int> rowsSeen;
    QStringList sqlSeen;
    workModalRuns([&](QDialog *dialog) {
        if (auto *data = qobject_cast<TFormWQViewData *>(dialog)) {
            TDataSet *rows = data->DataSet();
            // Records the field count of an active data set, or -1 when there is no data set or it
            // is not active.
            rowsSeen << (rows && rows->Active() ? rows->FieldCount() : -1);
        } else if (auto *text = qobject_cast<TFormWQViewText *>(dialog)) {
            sqlSeen << text->Lines().Text();
        }
        return int(QDialog::Accepted);
    });

    // Both runs must see an active one-column data set.
    form.BBViewDataClick();
    form.BBViewDataClick();
    form.BBViewSQLClick();

    QCOMPARE(rowsSeen, (QList<int>{1, 1}));
    QCOMPARE(sqlSeen.size(), 1);
    // The SQL must start with SELECT and contain no DISTINCT.
    QVERIFY2(sqlSeen[0].startsWith("SELECT") && !sqlSeen[0].contains("DISTINCT"),
             qPrintable(sqlSeen[0]));
    // Neither viewer changes the working query's Duplicate setting.
    QCOMPARE(query.Duplicate(), false);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(prompts.errors.isEmpty());
}

WREN_TEST_MAIN(TFormQueryTest)
#include "tst_TFormQuery.moc"
