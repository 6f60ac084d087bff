/*
 * Drives the query editor end to end on the demo table files: it builds a two-table query with a
 * left outer join, a COUNT column, picked criteria, groups and sorts through the pages' handlers,
 * runs it, and compares the rows with ones computed straight from the table files. It then saves,
 * reloads, re-sorts through the editor and reloads once more. One workModalRuns dispatcher answers
 * every modal dialog by its type. The editor runs whatever workEditor holds and presses OK, link
 * options become a left outer join, and each value picker consumes the next entry of m_picks and
 * records its result in m_picked.
 */
#include "EditorTestSupport.h"
#include "PageDriving.h"
#include "db/TTable.h"
#include "diagram/TFormWQLinkOption.h"
#include "diagram/TQueryField.h"
#include "diagram/TWQFieldListBox.h"
#include "diagram/TWQLinkCtrl.h"
#include "dialogs/TFormWQSelectValue.h"
#include "editor/GroupsPage.h"
#include "editor/QueryEditorLauncher.h"
#include "editor/RadioGroup.h"
#include "editor/SortsPage.h"
#include "editor/TableLinksPage.h"
#include "editor/TablesPage.h"
#include "editor/WherePage.h"
#include "tests/ui/PromptRecorder.h"
#include "tests/ui/WrenTestMain.h"

#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

const QStringList kPickedCountries{"Spain", "Sweden"};
// The apostrophe checks the picker's quoting, which doubles it to give 'O''Brien Cycles'.
const QString kPickedCompany = QStringLiteral("O'Brien Cycles");
// The customer whose last invoice date is picked.
const QString kDateCustomer = QStringLiteral("Café Zoë Vélos");

// One result row as the test compares them: Company|Country|LastInvoice|COUNTOrderNo.
QString rowText(const QString &company, const QString &country, const QDate &lastInvoice,
                qint64 orders)
{
    // An invalid date gives an empty string, so a customer without an invoice or orders reads like
    // Name|Country||0.
    return QStringList{company, country, lastInvoice.toString(Qt::ISODate), QString::number(orders)}
        .join('|');
}

// Walks from First to Eof, leaving the dataset positioned at its end.
QStringList resultRows(TDataSet &query)
{
    QStringList rows;
    for (query.First(); !query.Eof(); query.Next())
        rows << rowText(query.FieldByName("Company")->AsString(),
                        query.FieldByName("Country")->AsString(),
                        query.FieldByName("LastInvoice")->AsDateTime().date(),
                        query.FieldByName("COUNTOrderNo")->Value().toLongLong());
    return rows;
}

// The demo customers and their order counts, read from the table files
// directly (no SQL), for computing what the query must give.
struct Customer {
    QString company;
    QString country;
    QDate lastInvoice;
    qint64 orders = 0;
};

QList<Customer> readCustomers()
{
    // Order counts keyed by CustNo. Customers with no orders are absent here and get 0 from
    // value() below.
    QHash<qint64, qint64> orderCounts;
    TTable orders;
    orders.SetDatabaseName(demoFolder());
    orders.SetTableName("orders.db");
    orders.Open();
    for (; !orders.Eof(); orders.Next())
        ++orderCounts[orders.FieldByName("CustNo")->Value().toLongLong()];

    QList<Customer> customers;
    TTable table;
    table.SetDatabaseName(demoFolder());
    table.SetTableName("customers.db");
    table.Open();
    for (; !table.Eof(); table.Next())
        customers.append({table.FieldByName("Company")->AsString(),
                          table.FieldByName("Country")->AsString(),
                          table.FieldByName("LastInvoice")->AsDateTime().date(),
                          orderCounts.value(table.FieldByName("CustNo")->Value().toLongLong())});
    return customers;
}

// The rows of the query the test builds: the picked company OR the picked date
// OR one of the picked countries OR no invoice yet (no orders either, which
// only the outer join keeps), grouped per customer, by order count and company.
QStringList expectedRows(const QList<Customer> &customers, const QDate &pickedDate,
                         bool ordersAscending)
{
    // Each test mirrors one of the four OR criteria that buildQuery adds, in the same order.
    QList<Customer> chosen;
    for (const Customer &customer : customers)
        if (customer.company == kPickedCompany || customer.lastInvoice == pickedDate ||
            kPickedCountries.contains(customer.country) || !customer.lastInvoice.isValid())
            chosen.append(customer);
    // The order count comes first, in the direction asked for, then the company ascending,
    // compared by UTF-8 bytes so the accented names get one fixed order.
    std::sort(chosen.begin(), chosen.end(), [&](const Customer &a, const Customer &b) {
        if (a.orders != b.orders)
            return ordersAscending ? a.orders < b.orders : a.orders > b.orders;
        return a.company.toUtf8() < b.company.toUtf8();
    });
    QStringList rows;
    for (const Customer &customer : chosen)
        rows << rowText(customer.company, customer.country, customer.lastInvoice, customer.orders);
    return rows;
}

// Table windows are matched by caption: the file table shows as "customers", the aliased one as
// "O". Returns nullptr when there is no match.
TQueryField *tableWindow(const TWQLinkCtrl *control, const QString &caption)
{
    for (TQueryField *window : control->TableWindows())
        if (window->Caption() == caption)
            return window;
    return nullptr;
}

// What the frame's AssignQuery does to a document's query: copy the
// definition, build the SQL, run it again.
void assignQuery(TWrenQuery &document, TWrenQuery &source)
{
    // Closes, copies the definition, rebuilds the SQL from it and then reopens, so the rows shown
    // come from the new definition.
    document.Close();
    document.Assign(&source);
    document.BuildSQL();
    document.Open();
}

} // namespace

// The whole loop on the demo data, through the pages' handlers: build a query
// of two tables (a table file and a table of an alias) with a link dropped in
// the diagram and made a left outer join, columns with a function, criteria
// with values picked (a date, a name with an apostrophe, several countries
// for IN), groups and sorts; run it; save, reopen, change the sort and run it again.
class QueryLoopTest : public QObject {
    Q_OBJECT

private slots:
    void buildRunSaveReopenResort();

private:
    void buildQuery(TFormQuery &form);
    // The value, when the operator takes one, is picked.
    void addCriterion(WherePage &page, const QString &column, int op, int conjunction);

    // Set at the start of buildRunSaveReopenResort and pointing at a local there, so it is only
    // valid during that test.
    PromptRecorder *m_prompts = nullptr;
    // Taken from the front, one entry per picker run, in the order the criteria open the picker.
    QList<QStringList> m_picks; // the rows to pick in each run of the value picker
    QStringList m_picked;       // what each picker gave back
};

void QueryLoopTest::addCriterion(WherePage &page, const QString &column, int op, int conjunction)
{
    pick(page.CBField, page.CBField->findText(column), &page, &WherePage::CBFieldClick);
    // The command combo's index is one less than the operator constant, so coEqual selects index
    // coEqual - 1.
    pick(page.CBCommand, op - 1, &page, &WherePage::CBCommandClick);
    // The picker opens only when the operator shows a value box. IS NULL hides it, so the four
    // criteria run the picker three times.
    if (!page.CBValue1->isHidden())
        page.SBValue1Click();
    // The conjunction is set before Add so that it is stored with this criterion.
    page.RBCriteriaWith->SetItemIndex(conjunction);
    page.BBAddClick();
}

void QueryLoopTest::buildQuery(TFormQuery &form)
{
    // Answers the file prompt that BBTableClick raises with the customers table file.
    m_prompts->openAnswers = {{demoFolder() + "customers.db"}};
    form.Tables->BBTableClick();
    // The second table is given through the form's fields rather than a prompt, with alias "O",
    // which is the caption looked up below.
    form.FNewDatabaseName = "DEMO";
    form.FNewTableName = "orders.db";
    form.FNewAlias = "O";
    form.Tables->AddNewTable();

    form.TNotebook->setCurrentIndex(TFormQuery::PageTableLinks);
    TWQLinkCtrl *links = form.TableLinks->LinkCtrl;
    TQueryField *customers = tableWindow(links, "customers");
    TQueryField *orders = tableWindow(links, "O");
    QVERIFY(customers && orders);
    const QList<QListWidgetItem *> from =
        customers->FieldList()->findItems("CustNo", Qt::MatchExactly);
    const QList<QListWidgetItem *> to = orders->FieldList()->findItems("CustNo", Qt::MatchExactly);
    QVERIFY(from.size() == 1 && to.size() == 1);
    customers->FieldList()->setCurrentItem(from.first());
    const QPoint drop = orders->FieldList()->visualItemRect(to.first()).center();
    // Dropping customers' current CustNo item on the centre of orders' CustNo item makes exactly
    // one link.
    orders->FieldListDragDrop(customers->FieldList(), drop.x(), drop.y());
    QCOMPARE(int(links->Links().size()), 1);
    // Opens the link options dialog modally. The dispatcher turns it into a left outer join.
    links->ShowLinkOptions(0);

    form.TNotebook->setCurrentIndex(TFormQuery::PageFields);
    FieldsPage &fields = *form.Fields;
    for (const QString field : {"Company", "Country", "LastInvoice"}) {
        clickNode(fields, "customers", field);
        fields.BBFieldsAddClick();
    }
    // The function is chosen before OrderNo is added, which is why the column comes out as
    // COUNTOrderNo.
    fields.CBFunction->setCurrentIndex(fields.CBFunction->findText("COUNT"));
    clickNode(fields, "O", "OrderNo");
    fields.BBFieldsAddClick();
    QCOMPARE(itemTexts(fields.ListBoxSelect),
             QStringList({"Company", "Country", "LastInvoice", "COUNTOrderNo"}));

    form.TNotebook->setCurrentIndex(TFormQuery::PageWhere);
    addCriterion(*form.Where, "Company", coEqual, cjAnd);
    addCriterion(*form.Where, "LastInvoice", coEqual, cjOr);
    addCriterion(*form.Where, "Country", coIn, cjOr);
    // IS NULL keeps customers with no invoice. Only the outer join keeps them, since they have no
    // orders.
    addCriterion(*form.Where, "LastInvoice", coIsNull, cjOr);

    form.TNotebook->setCurrentIndex(TFormQuery::PageGroups);
    GroupsPage &groups = *form.Groups;
    // Groups on the three columns that carry no aggregate.
    for (const QString column : {"Company", "Country", "LastInvoice"}) {
        groups.LBGroupsAll->setCurrentItem(groups.LBGroupsAll->findItems(column, {}).first());
        groups.BBGroupAddClick();
    }

    form.TNotebook->setCurrentIndex(TFormQuery::PageSorts);
    SortsPage &sorts = *form.Sorts;
    for (const QString column : {"COUNTOrderNo", "Company"}) {
        sorts.LBSortAll->setCurrentItem(sorts.LBSortAll->findItems(column, {}).first());
        sorts.BBSortAddClick();
    }
    // Only the first sort row is switched to descending, giving "D - COUNTOrderNo" while Company
    // stays ascending.
    sorts.LBSort->setCurrentRow(0);
    sorts.RGSort->Button(sdDescending)->click();
    QCOMPARE(itemTexts(sorts.LBSort), QStringList({"D - COUNTOrderNo", "A - Company"}));
}

void QueryLoopTest::buildRunSaveReopenResort()
{
    PromptRecorder prompts;
    m_prompts = &prompts;
    const QList<Customer> customers = readCustomers();
    QDate pickedDate;
    for (const Customer &customer : customers)
        if (customer.company == kDateCustomer)
            pickedDate = customer.lastInvoice;
    QVERIFY(pickedDate.isValid());
    // The picker lists dates as MM/dd/yyyy. There are three entries for the three picker runs:
    // company, date, countries.
    m_picks = {{kPickedCompany}, {pickedDate.toString("MM/dd/yyyy")}, kPickedCountries};

    // The dispatcher captures workEditor by reference, so reassigning it later changes what the
    // second editor run does.
    std::function<void(TFormQuery &)> workEditor = [this](TFormQuery &form) { buildQuery(form); };
    workModalRuns([&](QDialog *dialog) {
        if (auto *form = qobject_cast<TFormQuery *>(dialog)) {
            form->show();
            workEditor(*form);
            form->BBOKClick();
        } else if (auto *options = qobject_cast<TFormWQLinkOption *>(dialog)) {
            options->show();
            options->CBType->setCurrentIndex(lkLeftOuter);
            options->CBTypeChange();
            options->BBOKClick();
        } else if (auto *picker = qobject_cast<TFormWQSelectValue *>(dialog)) {
            // Selects every exact match of each wanted row, so a list of countries yields a
            // multi-selection for IN.
            for (const QString &row : m_picks.takeFirst())
                for (QListWidgetItem *item : picker->LBValue->findItems(row, Qt::MatchExactly))
                    item->setSelected(true);
            picker->BBOKClick();
            // Read after OK, because that is when the picker builds its quoted Value.
            m_picked << picker->Value;
        }
        return dialog->result();
    });

    TWrenQuery document;
    // The OK handler copies the new definition into document and runs it there.
    QVERIFY(QueryEditorLauncher::NewQuery(nullptr,
                                          [&](TWrenQuery &work) { assignQuery(document, work); }));
    QVERIFY2(prompts.errors.isEmpty(), qPrintable(prompts.errors.join('\n')));
    QCOMPARE(m_picked,
             QStringList({"'O''Brien Cycles'", "'" + pickedDate.toString("MM/dd/yyyy") + "'",
                          "'Spain' , 'Sweden'"}));
    const TWQLinkRec *link = document.WQTableLinks()->Item<TWQLinkRec>(0);
    QVERIFY(link);
    QCOMPARE(int(link->LinkType), int(lkLeftOuter));

    const QStringList descending = expectedRows(customers, pickedDate, false);
    // These guard the expectation itself: several rows, the picked company once, and the last row
    // a customer with no invoice and zero orders, as descending counts put it.
    QVERIFY(descending.size() > 3);
    QCOMPARE(descending.filter(kPickedCompany + "|").size(), 1);
    QVERIFY(descending.last().endsWith("||0"));
    QCOMPARE(resultRows(document), descending);

    // The directory and the saved file are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString file = dir.filePath("loop.wqf");
    QVERIFY(document.SaveToFile(file));
    TWrenQuery reopened;
    QVERIFY(reopened.LoadFromFile(file));
    // Opened explicitly after loading, before its rows are read.
    reopened.Open();
    QCOMPARE(resultRows(reopened), descending);

    // Query/Sort on the reopened document: the order count becomes ascending.
    workEditor = [](TFormQuery &form) {
        // Opening with PageSorts shows the Sorts page, and the reloaded first sort is still
        // descending.
        QCOMPARE(form.TNotebook->currentIndex(), int(TFormQuery::PageSorts));
        form.Sorts->LBSort->setCurrentRow(0);
        QCOMPARE(form.Sorts->RGSort->ItemIndex(), int(sdDescending));
        form.Sorts->RGSort->Button(sdAscending)->click();
    };
    QVERIFY(
        QueryEditorLauncher::OpenEditor(nullptr, reopened, TFormQuery::PageSorts,
                                        [&](TWrenQuery &work) { assignQuery(reopened, work); }));
    const QStringList ascending = expectedRows(customers, pickedDate, true);
    QCOMPARE(resultRows(reopened), ascending);

    QVERIFY(reopened.SaveToFile(file));
    TWrenQuery again;
    QVERIFY(again.LoadFromFile(file));
    // The direction is stored as a byte, so the comparison uses quint8.
    QCOMPARE(again.WQSorts()->Item<TWQSortRec>(0)->Direction, quint8(sdAscending));
    again.Open();
    QCOMPARE(resultRows(again), ascending);
    // Checked again so that the save, reload and re-sort steps raised no error prompts either.
    QVERIFY2(prompts.errors.isEmpty(), qPrintable(prompts.errors.join('\n')));
}

WREN_TEST_MAIN(QueryLoopTest)
#include "tst_QueryLoop.moc"
