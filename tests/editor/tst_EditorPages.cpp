/*
 * Drives TFormQuery's fields, where, groups and sorts pages as a user would, then checks both the
 * page's lists and the records in form.WorkQuery. The helpers below write records into WorkQuery
 * directly and then call form.FillLists, or AddTableNode for the field tree, so the pages show
 * them. Each test follows the same order: records, FillLists, widget state, a handler call, then
 * captions compared with the stored records. pick sets a box and then calls its click handler
 * itself. Modal dialogs such as the value picker are answered through workModalRuns, with
 * PromptRecorder catching any messages.
 */
#include "EditorTestSupport.h"
#include "PageDriving.h"
#include "dialogs/TFormWQSelectValue.h"
#include "editor/FieldsPage.h"
#include "editor/GroupsPage.h"
#include "editor/RadioGroup.h"
#include "editor/SortsPage.h"
#include "editor/WherePage.h"
#include "tests/model/RecordBuilders.h"
#include "tests/ui/PromptRecorder.h"
#include "tests/ui/WrenTestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// ColumnName of each WQFields record, in list order.
QStringList columnNames(const TWrenQuery &query)
{
    QStringList names;
    for (const TWQFieldRec *field : query.WQFields()->Items<TWQFieldRec>())
        names << field->ColumnName.text();
    return names;
}

QStringList expressions(const TWrenQuery &query)
{
    QStringList texts;
    for (const TWQFieldRec *field : query.WQFields()->Items<TWQFieldRec>())
        texts << field->Expression.text();
    return texts;
}

// An OpenTables entry as the Tables page makes it, without a dataset behind it.
void addOpenTable(TFormQuery &form, const QString &alias, const QStringList &fieldNames)
{
    // A value-initialised record. FieldNames is a heap list the record carries, and no dataset is
    // opened, so these tests need no table files.
    TWQOpenTableRec open{};
    open.Alias.assign(alias);
    open.FieldNames = new QStringList(fieldNames);
    form.WorkQuery->OpenTables()->Add(&open);
    // The tree node is added directly so clickNode can find the alias and its fields.
    form.Fields->AddTableNode(alias, fieldNames);
}

bool shown(const QWidget *widget)
{
    // Tests isHidden rather than isVisible, so it also works on a form that was never shown, which
    // is the case in most tests here.
    return !widget->isHidden();
}

// The column of every record of a list, in list order.
template <class R> QStringList columnsOf(const TWQList *list, ShortString<50> R::*column)
{
    QStringList texts;
    for (const R *record : list->Items<R>())
        texts << (record->*column).text();
    return texts;
}

// Output columns T.Name AS Name, listed on every page as the dialog fills them.
void addColumns(TFormQuery &form, const QStringList &names)
{
    for (const QString &name : names)
        addRecord(form.WorkQuery->WQFields(), fieldRec("T." + name, name));
    // FillLists refills every page's lists from WorkQuery.
    form.FillLists();
}

} // namespace

class EditorPagesTest : public QObject {
    Q_OBJECT

private slots:
    void composeColumn_data();
    void composeColumn();
    void addSameFieldNumbers();
    void addAllLeavesOutTakenNames();
    void removeColumns();
    void criteriaCaption_data();
    void criteriaCaption();
    void valueEditsPerOperator_data();
    void valueEditsPerOperator();
    void columnPickHidesValueEdits();
    void saveRemoveAndAddAfterSelection();
    void pickerSelectionPerValue_data();
    void pickerSelectionPerValue();
    void groupsAddAndRemove();
    void sortDirection();
    void dragReorders_data();
    void dragReorders();
};

void EditorPagesTest::composeColumn_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("taken"); // column names already in WQFields
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("columnName");

    const auto row = [](const char *name, const QString &function, const QString &field,
                        const QStringList &taken, const QString &expression,
                        const QString &columnName) {
        QTest::newRow(name) << function << field << taken << expression << columnName;
    };
    // A bare field becomes the table alias, a point and the quoted name, and the column name is
    // the field name.
    row("plain", "", "Name", {}, "T1.'Name'", "Name");
    // A known function wraps the field as "SUM (T1.'Name')" and goes in front of the column name;
    // SUBSTRING also gets ", 1, 20".
    row("SUM", "SUM", "Name", {}, "SUM (T1.'Name')", "SUMName");
    row("SUBSTRING", "SUBSTRING", "Name", {}, "SUBSTRING (T1.'Name', 1, 20)", "SUBSTRINGName");
    // Typed text is upper-cased. An unknown function "abs" leaves the expression bare but still
    // goes in front of the column name as "ABSName".
    row("typed in lower case", "count", "Name", {}, "COUNT (T1.'Name')", "COUNTName");
    row("typed, no such function", "abs", "Name", {}, "T1.'Name'", "ABSName");
    // The expression keeps the blank inside the quotes, and the column name drops it.
    row("name with a blank", "", "Order No", {}, "T1.'Order No'", "OrderNo");
    // A taken name is numbered from 1 upward: with Name and Name1 both taken, the next is Name2.
    row("taken once", "", "Name", {"Name"}, "T1.'Name'", "Name1");
    row("taken twice", "", "Name", {"Name", "Name1"}, "T1.'Name'", "Name2");
    // The clash test is case-sensitive, so "name" does not take "Name".
    row("case counts", "", "Name", {"name"}, "T1.'Name'", "Name");
}

// A click on a field proposes its expression and column name from the function's text.
void EditorPagesTest::composeColumn()
{
    QFETCH(QString, function);
    QFETCH(QString, field);
    QFETCH(QStringList, taken);
    QFETCH(QString, expression);
    QFETCH(QString, columnName);
    TFormQuery form;
    FieldsPage &page = *form.Fields;
    addOpenTable(form, "T1", {field});
    for (const QString &name : taken)
        addRecord(form.WorkQuery->WQFields(), fieldRec("x", name));
    // setEditText types into the editable box without choosing an item.
    page.CBFunction->setEditText(function);

    clickNode(page, "T1", field);

    QCOMPARE(page.ESelectField->text(), expression);
    QCOMPARE(page.EColumnName->text(), columnName);
}

// Add takes the edits as the user left them, numbering a taken name; with a
// table node or nothing selected it adds nothing.
void EditorPagesTest::addSameFieldNumbers()
{
    TFormQuery form;
    FieldsPage &page = *form.Fields;
    addOpenTable(form, "T1", {"Name"});
    // Before any click the edits hold "*" and the placeholder text "EColumnName".
    QCOMPARE(page.ESelectField->text(), QStringLiteral("*"));
    QCOMPARE(page.EColumnName->text(), QStringLiteral("EColumnName"));

    // Three adds of the same field give Name, Name1 and Name2.
    for (int i = 0; i < 3; ++i) {
        clickNode(page, "T1", "Name");
        page.BBFieldsAddClick();
    }
    clickNode(page, "T1", "Name");
    page.ESelectField->setText("UPPER (T1.'Name')");
    page.EColumnName->setText("Big");
    page.BBFieldsAddClick();
    // A table node and then an empty selection are each followed by Add, and neither adds a
    // column; the list stays at four.
    clickNode(page, "T1");
    page.BBFieldsAddClick();
    page.FieldAllField->clearSelection();
    page.BBFieldsAddClick();

    const QStringList names{"Name", "Name1", "Name2", "Big"};
    QCOMPARE(itemTexts(page.ListBoxSelect), names);
    QCOMPARE(columnNames(*form.WorkQuery), names);
    QCOMPARE(expressions(*form.WorkQuery).last(), QStringLiteral("UPPER (T1.'Name')"));
    // Both remove buttons are enabled once the list has entries.
    QVERIFY(page.BBFieldsRemove->isEnabled());
    QVERIFY(page.BBRemoveShowAll->isEnabled());
}

// Add all and "Add all table" add the bare fields whose names are free and
// leave out the rest, without numbering.
void EditorPagesTest::addAllLeavesOutTakenNames()
{
    TFormQuery form;
    FieldsPage &page = *form.Fields;
    addOpenTable(form, "T1", {"ID", "Name", "Order No"});
    addOpenTable(form, "T2", {"City", "Name"});
    // The column name ID is already taken by a COUNT column.
    addRecord(form.WorkQuery->WQFields(), fieldRec("COUNT (T2.'ID')", "ID"));
    form.FillLists();

    // T1's ID is left out as taken; Name, OrderNo and T2's City are added; T2's Name is left out
    // once T1's Name holds it. The following "Add all table" on T1 then finds every name taken.
    page.BBAddFieldsClick();
    clickNode(page, "T1", "Name");
    page.BBAddShowTableClick();

    // No Name1 or ID1: nothing is numbered here.
    const QStringList names{"ID", "Name", "OrderNo", "City"};
    QCOMPARE(columnNames(*form.WorkQuery), names);
    QCOMPARE(itemTexts(page.ListBoxSelect), names);
    QCOMPARE(expressions(*form.WorkQuery),
             QStringList({"COUNT (T2.'ID')", "T1.'Name'", "T1.'Order No'", "T2.'City'"}));
}

// Remove keeps the selection on the same row or the new last one; Remove all
// empties the list and disables both remove buttons. Nothing else goes.
void EditorPagesTest::removeColumns()
{
    TFormQuery form;
    FieldsPage &page = *form.Fields;
    addColumns(form, {"A", "B", "C"});
    // A sort on C checks that removing columns leaves the other lists alone.
    addRecord(form.WorkQuery->WQSorts(), sortRec(sdAscending, "C"));
    // The records were added directly, so the buttons are refreshed by hand.
    page.UpdateFieldButtons();

    page.ListBoxSelect->setCurrentRow(2);
    page.BBFieldsRemoveClick();
    QCOMPARE(columnNames(*form.WorkQuery), QStringList({"A", "B"}));
    QCOMPARE(itemTexts(page.ListBoxSelect), QStringList({"A", "B"}));
    // Removing row 2 of 3 leaves row 1, the new last row, selected.
    QCOMPARE(page.ListBoxSelect->currentRow(), 1);
    QVERIFY(page.ListBoxSelect->item(1)->isSelected());

    page.BBRemoveShowAllClick();
    QCOMPARE(form.WorkQuery->WQFields()->Count(), 0);
    QCOMPARE(page.ListBoxSelect->count(), 0);
    QVERIFY(!page.BBFieldsRemove->isEnabled());
    QVERIFY(!page.BBRemoveShowAll->isEnabled());
    // Remove on an empty list does nothing, and the sort on C survives the Remove all.
    page.BBFieldsRemoveClick();
    QCOMPARE(form.WorkQuery->WQSorts()->Count(), 1);
}

void EditorPagesTest::criteriaCaption_data()
{
    QTest::addColumn<bool>("second"); // a criterion exists before
    QTest::addColumn<QString>("column");
    // The stored Operator is this index plus one, as the test checks below.
    QTest::addColumn<int>("command"); // CBCommand index, -1 for none
    QTest::addColumn<QString>("value1");
    QTest::addColumn<QString>("value2");
    QTest::addColumn<int>("conjunction");
    QTest::addColumn<QString>("caption");

    const auto row = [](const char *name, bool second, const QString &column, int command,
                        const QString &value1, const QString &value2, int conjunction,
                        const QString &caption) {
        QTest::newRow(name) << second << column << command << value1 << value2 << conjunction
                            << caption;
    };
    // The caption is column, operator and value. A second criterion starts with its conjunction,
    // AND for 0 and OR for 1, and the first has none.
    row("first", false, "Price", 4, "10", "", 0, "Price > 10");
    row("second with OR", true, "Price", 4, "10", "", 1, "OR Price > 10");
    // The two between forms: index 6 gives "> 1 AND < 5" and index 7 gives ">= 1 AND <= 5".
    row("between or equal", true, "Qty", 7, "1", "5", 0, "AND Qty >= 1 AND <= 5");
    row("between", false, "Qty", 6, "1", "5", 0, "Qty > 1 AND < 5");
    // IN puts the value list between "( " and " )".
    row("IN", false, "Name", 10, "'a' , 'b'", "", 0, "Name IN ( 'a' , 'b' )");
    row("IS NULL", false, "City", 9, "", "", 0, "City IS NULL");
    row("NOT LIKE", false, "Name", 12, "'A%'", "", 0, "Name NOT LIKE 'A%'");
    // With no column and no operator the caption is just the conjunction and the value.
    row("incomplete", true, "", -1, "7", "", 0, "AND 7");
}

// The editor's criterion is added as it stands, captioned, and the editor is cleared.
void EditorPagesTest::criteriaCaption()
{
    QFETCH(bool, second);
    QFETCH(QString, column);
    QFETCH(int, command);
    QFETCH(QString, value1);
    QFETCH(QString, value2);
    QFETCH(int, conjunction);
    QFETCH(QString, caption);
    TFormQuery form;
    WherePage &page = *form.Where;
    addColumns(form, {"Price", "Qty", "Name", "City"});
    if (second) {
        // An existing criterion makes the new one second, so its caption gets a conjunction.
        addRecord(form.WorkQuery->WQCriterias(), criteriaRec("Qty", coIsNotNull, ""));
        form.FillLists();
    }

    // findText on an empty column gives -1, so no column is chosen.
    pick(page.CBField, page.CBField->findText(column), &page, &WherePage::CBFieldClick);
    pick(page.CBCommand, command, &page, &WherePage::CBCommandClick);
    page.CBValue1->setText(value1);
    page.CBValue2->setText(value2);
    // SetItemIndex picks AND or OR for the new criterion.
    page.RBCriteriaWith->SetItemIndex(conjunction);
    page.BBAddClick();

    QCOMPARE(page.LBSelect->item(page.LBSelect->count() - 1)->text(), caption);
    const auto *added = form.WorkQuery->WQCriterias()->Item<TWQCriteriaRec>(second ? 1 : 0);
    QCOMPARE(added->Column.text(), column);
    // For example command 4 is stored as Operator 5, and -1 is stored as 0.
    QCOMPARE(int(added->Operator), command + 1);
    QCOMPARE(added->Value1.text() + "|" + added->Value2.text(), value1 + "|" + value2);
    QCOMPARE(int(added->Conjunction), conjunction);
    // After Add the editor is cleared: no column, operator box hidden, both values empty.
    QCOMPARE(page.CBField->currentIndex(), -1);
    QVERIFY(!shown(page.CBCommand));
    QVERIFY(page.CBValue1->text().isEmpty() && page.CBValue2->text().isEmpty());
    // The conjunction choice and Remove become available once a criterion exists.
    QVERIFY(shown(page.RBCriteriaWith));
    QVERIFY(page.BBRemove->isEnabled());
}

void EditorPagesTest::valueEditsPerOperator_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    // Indexed by operator: 6 and 7 show both value rows, 8 and 9 show none, and every other index
    // shows the first row only.
    const QList<std::pair<bool, bool>> edits = {
        {true, false}, {true, false}, {true, false}, {true, false},  {true, false},
        {true, false}, {true, true},  {true, true},  {false, false}, {false, false},
        {true, false}, {true, false}, {true, false},
    };
    for (int i = 0; i < edits.size(); ++i)
        QTest::addRow("%d", i) << i << edits[i].first << edits[i].second;
}

void EditorPagesTest::valueEditsPerOperator()
{
    QFETCH(int, command);
    QFETCH(bool, first);
    QFETCH(bool, second);
    TFormQuery form;
    WherePage &page = *form.Where;
    addColumns(form, {"Price"});

    pick(page.CBField, 0, &page, &WherePage::CBFieldClick);
    pick(page.CBCommand, command, &page, &WherePage::CBCommandClick);

    // The && and || pair demands that each edit and its button are shown together or hidden
    // together.
    QCOMPARE(shown(page.CBValue1) && shown(page.SBValue1), first);
    QCOMPARE(shown(page.CBValue1) || shown(page.SBValue1), first);
    QCOMPARE(shown(page.LabelAnd) && shown(page.CBValue2) && shown(page.SBValue2), second);
    QCOMPARE(shown(page.LabelAnd) || shown(page.CBValue2) || shown(page.SBValue2), second);
}

// Picking a column hides the value edits until an operator is picked again;
// after Clear the operator list comes back with nothing chosen.
void EditorPagesTest::columnPickHidesValueEdits()
{
    TFormQuery form;
    WherePage &page = *form.Where;
    addColumns(form, {"Price", "Qty"});
    pick(page.CBField, 0, &page, &WherePage::CBFieldClick);
    pick(page.CBCommand, 6, &page, &WherePage::CBCommandClick);
    QVERIFY(shown(page.CBValue2));

    // Picking another column hides both value rows but keeps the chosen operator at index 6.
    pick(page.CBField, 1, &page, &WherePage::CBFieldClick);
    QVERIFY(!shown(page.CBValue1) && !shown(page.CBValue2));
    QCOMPARE(page.CBCommand->currentIndex(), 6);

    // Clear hides the operator box; the next column pick shows it again with nothing chosen.
    page.BBClearClick();
    QVERIFY(!shown(page.CBCommand));
    pick(page.CBField, 0, &page, &WherePage::CBFieldClick);
    QVERIFY(shown(page.CBCommand));
    QCOMPARE(page.CBCommand->currentIndex(), -1);
}

// Selecting a criterion loads the editor; Save writes it back in place, Add
// appends a copy, Remove deletes it and leaves the other captions alone.
void EditorPagesTest::saveRemoveAndAddAfterSelection()
{
    TFormQuery form;
    WherePage &page = *form.Where;
    addColumns(form, {"Price", "Qty"});
    addRecord(form.WorkQuery->WQCriterias(), criteriaRec("Price", coGreater, "10"));
    // A lower-case column with between and OR, for the loading checks below.
    addRecord(form.WorkQuery->WQCriterias(), criteriaRec("qty", coBetween, "1", "5", cjOr));
    form.FillLists();
    // The records were added directly, so the remove buttons are refreshed by hand.
    form.UpdateRemoveButtons();

    // Save with no criterion selected writes nothing, so Value1 stays "10".
    page.BBEditClick(); // nothing selected: nothing saved
    QCOMPARE(form.WorkQuery->WQCriterias()->Item<TWQCriteriaRec>(0)->Value1.text(), "10");

    page.LBSelect->setCurrentRow(1);
    // Selecting loads the editor: the column is matched ignoring case, coBetween shows as index 6,
    // the values read "1" and "5", and OR shows as 1.
    QCOMPARE(page.CBField->currentText(), QStringLiteral("Qty")); // letter case ignored
    QCOMPARE(page.CBCommand->currentIndex(), 6);
    QCOMPARE(page.CBValue1->text() + page.CBValue2->text(), QStringLiteral("15"));
    QCOMPARE(page.RBCriteriaWith->ItemIndex(), 1);
    QVERIFY(shown(page.CBCommand) && shown(page.CBValue2));

    page.CBValue2->setText("9");
    // Save rewrites the selected record in place and stores the box's text, so "qty" becomes
    // "Qty".
    page.BBEditClick();
    QCOMPARE(itemTexts(page.LBSelect), QStringList({"Price > 10", "OR Qty > 1 AND < 9"}));
    QCOMPARE(form.WorkQuery->WQCriterias()->Item<TWQCriteriaRec>(1)->Value2.text(), "9");
    QCOMPARE(form.WorkQuery->WQCriterias()->Item<TWQCriteriaRec>(1)->Column.text(), "Qty");

    // Add with a criterion selected appends a copy of the editor and leaves the selected record
    // alone.
    page.BBAddClick();
    QCOMPARE(itemTexts(page.LBSelect),
             QStringList({"Price > 10", "OR Qty > 1 AND < 9", "OR Qty > 1 AND < 9"}));

    page.LBSelect->setCurrentRow(0);
    // The remaining captions are not rebuilt, so the new first entry keeps its "OR" prefix.
    page.BBRemoveClick();
    QCOMPARE(itemTexts(page.LBSelect), QStringList({"OR Qty > 1 AND < 9", "OR Qty > 1 AND < 9"}));
    QCOMPARE(form.WorkQuery->WQCriterias()->Count(), 2);
    QCOMPARE(form.WorkQuery->WQCriterias()->Item<TWQCriteriaRec>(0)->Operator, quint8(coBetween));
    // The removal leaves no selection, so the next Save has nothing to overwrite.
    QVERIFY(page.LBSelect->selectedItems().isEmpty());
    page.BBEditClick(); // the removal left nothing selected to overwrite
    QCOMPARE(form.WorkQuery->WQCriterias()->Item<TWQCriteriaRec>(0)->Value1.text(), "1");

    page.LBSelect->setCurrentRow(0);
    page.BBRemoveClick();
    page.LBSelect->setCurrentRow(0);
    page.BBRemoveClick();
    QCOMPARE(form.WorkQuery->WQCriterias()->Count(), 0);
    // Once the list is empty, Remove is disabled and the conjunction choice is hidden.
    QVERIFY(!page.BBRemove->isEnabled());
    QVERIFY(!shown(page.RBCriteriaWith));
}

void EditorPagesTest::pickerSelectionPerValue_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("value"); // 1 or 2
    QTest::addColumn<bool>("several");
    // Only IN on the first value allows several picks.
    QTest::newRow("IN, first value") << 10 << 1 << true;
    QTest::newRow("Equal, first value") << 0 << 1 << false;
    QTest::newRow("Between, second value") << 6 << 2 << false;
}

// The picker reads the column's table and allows several values only for the
// first value of IN; OK fills that value's edit, Cancel leaves it alone.
void EditorPagesTest::pickerSelectionPerValue()
{
    QFETCH(int, command);
    QFETCH(int, value);
    QFETCH(bool, several);
    PromptRecorder prompts;
    TFormQuery form;
    WherePage &page = *form.Where;
    // A real demo table under alias C, so the picker's query runs on real rows.
    addRecord(form.WorkQuery->WQTables(), tableRec(demoFolder(), "customers.db", "C"));
    addRecord(form.WorkQuery->WQFields(), fieldRec("C.'Country'", "Country"));
    form.FillLists();
    pick(page.CBField, 0, &page, &WherePage::CBFieldClick);
    pick(page.CBCommand, command, &page, &WherePage::CBCommandClick);
    QLineEdit *edit = value == 1 ? page.CBValue1 : page.CBValue2;
    edit->setText("kept");

    QList<QAbstractItemView::SelectionMode> modes;
    QStringList sql;
    // Each modal run records the picker's selection mode and SQL. The first run cancels and the
    // second confirms, both with row 0 selected.
    workModalRuns([&](QDialog *dialog) {
        auto *picker = qobject_cast<TFormWQSelectValue *>(dialog);
        modes << picker->LBValue->selectionMode();
        sql = picker->Query()->SQL()->lines();
        picker->LBValue->item(0)->setSelected(true);
        if (modes.size() == 1)
            picker->BBCancelClick();
        else
            picker->BBOKClick();
        return picker->result();
    });
    // Two clicks on the same value button run both the Cancel path and the OK path.
    for (int run = 0; run < 2; ++run)
        value == 1 ? page.SBValue1Click() : page.SBValue2Click();

    const auto mode =
        several ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection;
    QCOMPARE(modes, QList({mode, mode}));
    QCOMPARE(sql.mid(0, 2), QStringList({"SELECT DISTINCT", "\tCountry"}));
    // The FROM line ends with the file and table alias taken from the table record that owns the
    // column.
    QVERIFY(sql[2].endsWith("customers.db' C"));
    // After the OK run the edit holds the quoted pick instead of "kept".
    QVERIFY(edit->text().startsWith('\'') && edit->text().endsWith('\''));
    QVERIFY(edit->text() != "kept");
    QVERIFY(prompts.errors.isEmpty());
}

// Groups: the selected column is appended (twice if added twice, also by a
// double click); Remove deletes the selected entry and disables itself with the last.
void EditorPagesTest::groupsAddAndRemove()
{
    TFormQuery form;
    GroupsPage &page = *form.Groups;
    addColumns(form, {"City", "Name"});
    // The page is put on screen so mouse events reach the list's viewport.
    form.TNotebook->setCurrentIndex(TFormQuery::PageGroups);
    form.show();

    // With nothing selected, Add adds nothing.
    page.BBGroupAddClick(); // nothing selected
    page.LBGroupsAll->setCurrentRow(1);
    // Row 1, Name, is added first.
    page.BBGroupAddClick();
    const QRect city = page.LBGroupsAll->visualItemRect(page.LBGroupsAll->item(0));
    // A double click is a press, release, press and the double click itself.
    QTest::mouseClick(page.LBGroupsAll->viewport(), Qt::LeftButton, {}, city.center());
    // The double click adds City, and Add while City is still current adds it a second time.
    QTest::mouseDClick(page.LBGroupsAll->viewport(), Qt::LeftButton, {}, city.center());
    page.BBGroupAddClick();
    QCOMPARE(itemTexts(page.LBGroup), QStringList({"Name", "City", "City"}));
    QCOMPARE(form.WorkQuery->WQGroups()->Count(), 3);
    QVERIFY(page.BBGroupRemove->isEnabled());

    // Removing row 0 three times empties the list.
    for (int i = 0; i < 3; ++i) {
        page.LBGroup->setCurrentRow(0);
        page.BBGroupRemoveClick();
    }
    QCOMPARE(form.WorkQuery->WQGroups()->Count(), 0);
    QVERIFY(!page.BBGroupRemove->isEnabled());
}

// A new sort is ascending whatever RGSort shows; selecting an entry shows its
// direction, choosing one changes the selected entry only.
void EditorPagesTest::sortDirection()
{
    TFormQuery form;
    SortsPage &page = *form.Sorts;
    addColumns(form, {"Name", "City"});
    // Direction 7 is neither of the two radio values.
    addRecord(form.WorkQuery->WQSorts(), sortRec(7, "Odd"));
    form.FillLists();
    const auto direction = [&](int i) {
        return int(form.WorkQuery->WQSorts()->Item<TWQSortRec>(i)->Direction);
    };

    // RGSort shows descending before Add, yet the new entry is stored ascending.
    page.RGSort->SetItemIndex(sdDescending);
    page.LBSortAll->setCurrentRow(0);
    page.BBSortAddClick();
    // Captions start with "A - " or "D - "; the stored 7 is captioned "D".
    QCOMPARE(itemTexts(page.LBSort), QStringList({"D - Odd", "A - Name"}));
    QCOMPARE(direction(1), int(sdAscending));

    page.LBSort->setCurrentRow(1);
    QCOMPARE(page.RGSort->ItemIndex(), int(sdAscending));
    // Clicking a direction rewrites the selected entry and its caption.
    page.RGSort->Button(sdDescending)->click();
    QCOMPARE(itemTexts(page.LBSort), QStringList({"D - Odd", "D - Name"}));
    QCOMPARE(direction(1), int(sdDescending));

    // A stored direction other than 0 and 1 becomes the one its caption shows.
    page.RGSort->SetItemIndex(sdAscending);
    // Selecting entry 0 sets RGSort to descending and also writes sdDescending back into its
    // record.
    page.LBSort->setCurrentRow(0);
    QCOMPARE(page.RGSort->ItemIndex(), int(sdDescending));
    QCOMPARE(direction(0), int(sdDescending));

    // With no selection a direction click changes no entry.
    page.LBSort->clearSelection();
    page.RGSort->Button(sdAscending)->click();
    QCOMPARE(itemTexts(page.LBSort), QStringList({"D - Odd", "D - Name"}));

    page.LBSort->setCurrentRow(1);
    // Removing an entry leaves RGSort as it was.
    page.BBSortRemoveClick();
    QCOMPARE(page.RGSort->ItemIndex(), int(sdDescending));
    QCOMPARE(itemTexts(page.LBSort), QStringList({"D - Odd"}));
    QCOMPARE(form.WorkQuery->WQSorts()->Count(), 1);
}

void EditorPagesTest::dragReorders_data()
{
    // The list index also counts the pages on from PageFields.
    QTest::addColumn<int>("list");    // Fields, Where, Groups, Sorts
    QTest::addColumn<int>("current"); // selected row, -1 for none
    QTest::addColumn<int>("target");  // row under the drop point, -1 below the last
    QTest::addColumn<QStringList>("order");
    const QStringList lists{"fields", "criteria", "groups", "sorts"};
    for (int list = 0; list < lists.size(); ++list) {
        const QByteArray name = lists[list].toLatin1();
        const auto row = [&](const char *what, int current, int target, const QStringList &order) {
            QTest::addRow("%s %s", name.data(), what) << list << current << target << order;
        };
        // "down" drops A from row 0 on row 2, giving B, C, A, and "up" drops C from row 2 on row
        // 0, giving C, A, B. The same row, a point below the last row, or no selection leave the
        // order as it was.
        row("down", 0, 2, {"B", "C", "A"});
        row("up", 2, 0, {"C", "A", "B"});
        row("same row", 1, 1, {"A", "B", "C"});
        row("below last", 0, -1, {"A", "B", "C"});
        row("no selection", -1, 1, {"A", "B", "C"});
    }
}

// A drop moves the selected row and its record to the row under the point;
// only drags from the list itself are accepted.
void EditorPagesTest::dragReorders()
{
    QFETCH(int, list);
    QFETCH(int, current);
    QFETCH(int, target);
    QFETCH(QStringList, order);
    TFormQuery form;
    TWrenQuery &query = *form.WorkQuery;
    // The same three columns in every list let one order table serve all four cases.
    for (const QString column : {"A", "B", "C"}) {
        addRecord(query.WQFields(), fieldRec("T." + column, column));
        addRecord(query.WQCriterias(), criteriaRec(column, coNone, ""));
        addRecord(query.WQGroups(), groupRec(column));
        addRecord(query.WQSorts(), sortRec(sdAscending, column));
    }
    form.FillLists();
    // Tall enough that a point 20 pixels below the last row still lies inside the viewport, which
    // is checked before the drop.
    form.resize(620, 428);
    // Shown so visualItemRect gives real geometry.
    form.show();

    using Over = std::function<void(QObject *, QObject *, int, int, bool &)>;
    using Drop = std::function<void(QObject *, QObject *, int, int)>;
    struct Case {
        QListWidget *box;
        std::function<QStringList()> stored;
        Over over;
        Drop drop;
    };
    using namespace std::placeholders;
    // std::bind turns each page's DragOver and DragDrop members into plain callables taking
    // sender, source, x, y and, for DragOver, the accept flag, so one test body drives all four
    // lists.
    const Case cases[] = {
        {form.Fields->ListBoxSelect,
         [&] { return columnsOf(query.WQFields(), &TWQFieldRec::ColumnName); },
         std::bind(&FieldsPage::ListBoxSelectDragOver, form.Fields, _1, _2, _3, _4, _5),
         std::bind(&FieldsPage::ListBoxSelectDragDrop, form.Fields, _1, _2, _3, _4)},
        {form.Where->LBSelect,
         [&] { return columnsOf(query.WQCriterias(), &TWQCriteriaRec::Column); },
         std::bind(&WherePage::LBSelectDragOver, form.Where, _1, _2, _3, _4, _5),
         std::bind(&WherePage::LBSelectDragDrop, form.Where, _1, _2, _3, _4)},
        {form.Groups->LBGroup, [&] { return columnsOf(query.WQGroups(), &TWQGroupRec::Column); },
         std::bind(&GroupsPage::LBGroupDragOver, form.Groups, _1, _2, _3, _4, _5),
         std::bind(&GroupsPage::LBGroupDragDrop, form.Groups, _1, _2, _3, _4)},
        {form.Sorts->LBSort, [&] { return columnsOf(query.WQSorts(), &TWQSortRec::Column); },
         std::bind(&SortsPage::LBSortDragOver, form.Sorts, _1, _2, _3, _4, _5),
         std::bind(&SortsPage::LBSortDragDrop, form.Sorts, _1, _2, _3, _4)},
    };
    const Case &test = cases[list];
    // Shows the page that holds the chosen list.
    form.TNotebook->setCurrentIndex(TFormQuery::PageFields + list);

    bool accept = false;
    // A drag whose source is another list, here LBGroupsAll, is refused; one from the list itself
    // is accepted.
    test.over(test.box, form.Groups->LBGroupsAll, 5, 5, accept);
    QVERIFY(!accept);
    test.over(test.box, test.box, 5, 5, accept);
    QVERIFY(accept);

    if (current >= 0)
        test.box->setCurrentRow(current);
    else
        test.box->clearSelection();
    const QRect last = test.box->visualItemRect(test.box->item(2));
    // With no target row the point is 20 pixels under the last row's bottom edge.
    const QPoint at = target >= 0 ? test.box->visualItemRect(test.box->item(target)).center()
                                  : QPoint(last.center().x(), last.bottom() + 20);
    QVERIFY(at.y() < test.box->viewport()->height());
    test.drop(test.box, test.box, at.x(), at.y());

    // Every list shows its record's column last: "A - X", "AND X" and "X" alike.
    QStringList shown;
    // section(' ', -1) keeps the last word, so "A - B", "AND B" and "B" all give "B".
    for (const QString &text : itemTexts(test.box))
        shown << text.section(' ', -1);
    QCOMPARE(shown, order);
    // The stored records are compared as well, so a drop must move the record and not only the
    // row.
    QCOMPARE(test.stored(), order);
}

WREN_TEST_MAIN(EditorPagesTest)
#include "tst_EditorPages.moc"
