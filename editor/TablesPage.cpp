/*
 * Builds the Tables page and keeps the query's tables in step across WorkQuery and the editor's
 * other pages. A table comes either from the add-table dialog or from a chosen file. AddNewTable
 * records it under its stored alias, opens it into WorkQuery's open tables and shows it as a node
 * on the Fields page and as a window in the link diagram. Removing a table undoes each of these.
 * It also deletes every output column whose expression names the table, with that column's group,
 * sort and criteria entries. Each open-table entry owns its table and its sorted field-name list
 * until ReleaseOpenTable.
 */
#include "TablesPage.h"

#include "FieldsPage.h"
#include "TFormQuery.h"
#include "TableLinksPage.h"
#include "db/TTable.h"
#include "diagram/TWQLinkCtrl.h"
#include "dialogs/TFormWQAddTable.h"
#include "dialogs/TableFileChoice.h"
#include "model/TWrenQuery.h"
#include "ui/BusyCursor.h"
#include "ui/ConnectCommand.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace {

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Whether an output column's expression names a field of the table Alias, as
// Alias followed by a point. The alias must start a name there: removing T
// must not take the columns of ST.
bool namesTable(const QString &expression, const QString &alias)
{
    const QString prefix = alias + u'.';
    // Example: for the expression "ST.Name + T.Id" and alias T, "T." is first found at 1, after
    // the name character S, and skipped. It is then found at 10, after a space, which counts.
    for (qsizetype at = expression.indexOf(prefix); at >= 0;
         at = expression.indexOf(prefix, at + 1)) {
        if (at == 0 || !isNameCharacter(expression[at - 1]))
            return true;
    }
    return false;
}

// The text as a definition record keeps it.
QString aliasAsStored(const QString &alias)
{
    TWQTableRec rec{};
    rec.Alias = alias;
    // The round trip gives whatever the record's Alias field keeps of the text.
    return rec.Alias.text();
}

} // namespace

TablesPage::TablesPage(TFormQuery &Form, QWidget *parent)
    : QWidget(parent), LBTable(new QListWidget(this)),
      BBBDE(new QPushButton(QStringLiteral("With BDE"), this)),
      BBTable(new QPushButton(QStringLiteral("With Database File"), this)),
      BBRemoveTable(new QPushButton(QStringLiteral("Remove Table"), this)),
      CBRemove(new QCheckBox(QStringLiteral("Remove Duplicate Records"), this)),
      OpenDBDlg(TableFileChoice::DialogRequest()), m_form(Form)
{
    connectCommand(BBBDE, &QPushButton::clicked, this, &TablesPage::BBBDEClick);
    connectCommand(BBTable, &QPushButton::clicked, this, &TablesPage::BBTableClick);
    connectCommand(BBRemoveTable, &QPushButton::clicked, this, &TablesPage::BBRemoveTableClick);

    auto *inReport = new QGroupBox(QStringLiteral("Tables in report"), this);
    (new QVBoxLayout(inReport))->addWidget(LBTable);
    auto *add = new QGroupBox(QStringLiteral("Add Tables"), this);
    auto *addLayout = new QVBoxLayout(add);
    addLayout->addWidget(BBBDE);
    addLayout->addWidget(BBTable);
    auto *remove = new QGroupBox(QStringLiteral("Remove Tables"), this);
    (new QVBoxLayout(remove))->addWidget(BBRemoveTable);
    auto *options = new QGroupBox(QStringLiteral("Database &Options"), this);
    (new QVBoxLayout(options))->addWidget(CBRemove);

    auto *right = new QVBoxLayout;
    right->addWidget(add);
    right->addWidget(remove);
    right->addWidget(options);
    right->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(inReport, 1);
    layout->addLayout(right);
}

void TablesPage::BBBDEClick()
{
    TFormWQAddTable dialog(&m_form);
    dialog.ShowDatabase = m_form.FShowDatabase;
    // The dialog can add several tables while it is open, and each one comes back through this
    // callback.
    dialog.OnAddTable = [this](QObject *Sender) { AddTableFromDialog(Sender); };
    Prompts::execDialog(&dialog);
    // The dialog may have changed the flag, and the change holds for the next add.
    m_form.FShowDatabase = dialog.ShowDatabase;
}

void TablesPage::AddTableFromDialog(QObject *Sender)
{
    const auto *dialog = qobject_cast<const TFormWQAddTable *>(Sender);
    // Only an add-table dialog can supply the new table; any other sender is ignored.
    if (!dialog)
        return;
    m_form.FNewDatabaseName = dialog->DatabaseName;
    m_form.FNewTableName = dialog->TableName;
    m_form.FNewAlias = dialog->Alias;
    AddNewTable();
}

void TablesPage::BBTableClick()
{
    const QStringList files = Prompts::getOpenFileNames(&m_form, OpenDBDlg);
    if (files.isEmpty())
        return;
    // Only the first chosen file is added.
    const TableFileChoice choice = TableFileChoice::FromPath(files.constFirst());
    m_form.FNewDatabaseName = choice.DatabaseName;
    m_form.FNewTableName = choice.TableName;
    m_form.FNewAlias = choice.Alias;
    AddNewTable();
}

void TablesPage::AddNewTable()
{
    // The list, the tree, the diagram and every record name the table by its
    // stored alias, so a long one is cut once, here.
    m_form.FNewAlias = aliasAsStored(m_form.FNewAlias);
    TWQList *tables = m_form.WorkQuery->WQTables();
    // An alias already in the query is refused with a warning, and nothing is added.
    if (tables->FindPt(m_form.FNewAlias)) {
        m_form.ShowWarningFmt("The Alias [%s] redefine.", m_form.FNewAlias);
        return;
    }
    LBTable->addItem(m_form.FNewAlias);
    TWQTableRec rec{};
    rec.DatabaseName = m_form.FNewDatabaseName;
    rec.TableName = m_form.FNewTableName;
    rec.Alias = m_form.FNewAlias;
    // The record goes in before the open. If opening throws, the table stays listed and recorded,
    // as OpenAllTables keeps an unopened table, and ShowTable is not reached.
    tables->Add(&rec);
    OpenTable(m_form.FNewDatabaseName, m_form.FNewTableName, true, m_form.FNewAlias);
    ShowTable(m_form.FNewAlias);
}

void TablesPage::OpenTable(const QString &DatabaseName, const QString &TableName, bool ShowBusy,
                           const QString &Alias)
{
    std::optional<BusyCursor> busy;
    if (ShowBusy)
        busy.emplace();
    auto table = std::make_unique<TTable>();
    // An empty database name is not set on the table.
    if (!DatabaseName.isEmpty())
        table->SetDatabaseName(DatabaseName);
    table->SetTableName(TableName);
    table->Open();
    auto names = std::make_unique<QStringList>();
    for (int i = 0; i < table->FieldCount(); ++i)
        names->append(table->Fields(i)->FieldName());
    // The names are sorted without regard to case; for example, "id" comes before "Name".
    names->sort(Qt::CaseInsensitive);
    TWQOpenTableRec rec{};
    rec.Alias = Alias;
    rec.Table = table.get();
    rec.FieldNames = names.get();
    // If Add throws, the unique_ptrs still own both objects and free them, because the releases
    // below come only after Add has returned.
    m_form.WorkQuery->OpenTables()->Add(&rec);
    // The entry owns both from here on.
    table.release();
    names.release();
}

void TablesPage::ShowTable(const QString &Alias)
{
    const auto *open = m_form.WorkQuery->OpenTables()->FindItem<TWQOpenTableRec>(Alias);
    // A table that failed to open has no entry here, so it gets no node and no diagram window.
    if (!open)
        return;
    const QStringList names = *open->FieldNames;
    m_form.Fields->AddTableNode(Alias, names);
    const auto *table = m_form.WorkQuery->WQTables()->FindItem<TWQTableRec>(Alias);
    // Without a table record, the diagram gets an empty database name and table name.
    m_form.TableLinks->LinkCtrl->AddTable(table ? table->DatabaseName.text() : QString(),
                                          table ? table->TableName.text() : QString(), Alias,
                                          &names);
}

void TablesPage::BBRemoveTableClick()
{
    QListWidgetItem *item = LBTable->currentItem();
    // The current item alone is no selection, as in selectedIndex, so an unselected current row is
    // not removed.
    if (!item || !item->isSelected())
        return;
    const QString alias = item->text();
    delete item;
    DropTable(alias);
}

void TablesPage::DropTable(const QString &Alias)
{
    // The diagram and the tree go first, then the open table, then the records. The page lists are
    // rebuilt last from the records that remain.
    m_form.TableLinks->LinkCtrl->RemoveTable(Alias);
    m_form.Fields->RemoveTableNode(Alias);
    TWQList *openTables = m_form.WorkQuery->OpenTables();
    const int open = openTables->Find(Alias);
    if (open >= 0) {
        ReleaseOpenTable(*openTables->Item<TWQOpenTableRec>(open));
        openTables->Delete(open);
    }
    DeleteTableEntries(Alias);
    m_form.FillLists();
    m_form.UpdateRemoveButtons();
}

void TablesPage::DeleteTableEntries(const QString &Alias)
{
    TWrenQuery &query = *m_form.WorkQuery;
    TWQList *tables = query.WQTables();
    // i advances only when no entry was deleted, because a deletion moves the next entry to i.
    for (int i = 0; i < tables->Count();) {
        if (tables->Item<TWQTableRec>(i)->Alias.text() == Alias)
            tables->Delete(i);
        else
            ++i;
    }
    TWQList *fields = query.WQFields();
    for (int i = 0; i < fields->Count();) {
        const TWQFieldRec *field = fields->Item<TWQFieldRec>(i);
        if (!namesTable(field->Expression.text(), Alias)) {
            ++i;
            continue;
        }
        const QString column = field->ColumnName.text();
        // The field's column name is the key used to find its entries in the groups, sorts and
        // criteria lists.
        for (TWQList *list : {query.WQGroups(), query.WQSorts(), query.WQCriterias()})
            list->Delete(list->Find(column));
        // The field goes last; column was copied out before, so the lookups above do not depend on
        // it.
        fields->Delete(i);
    }
}

void TablesPage::ReleaseOpenTable(TWQOpenTableRec &Rec)
{
    delete Rec.Table;
    // Nulling the pointers makes a second release delete nothing.
    Rec.Table = nullptr;
    delete Rec.FieldNames;
    Rec.FieldNames = nullptr;
}
