/*
 * Builds the Fields page and keeps ListBoxSelect's rows and WorkQuery's WQFields records in step,
 * index for index. Every add goes through appendColumn, which stores the record and then the row.
 * Removing, clearing and drag moves change both at the same positions. The tree is filled only
 * through AddTableNode and RemoveTableNode, with its signals blocked. The user's selection in the
 * tree drives ComposeSelectField, which fills the two edits, and BBFieldsAddClick then stores what
 * they hold.
 */
#include "FieldsPage.h"

#include "ListDragReorder.h"
#include "TFormQuery.h"
#include "model/TWrenQuery.h"
#include "model/TextHelpers.h"
#include "ui/ConnectCommand.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// What a column name may not contain, since it is written after AS.
const QString kNameStrip = QStringLiteral(" ().");

// The functions that wrap the field in parentheses and nothing more.
const QStringList kPlainFunctions = {
    QStringLiteral("SUM"), QStringLiteral("AVG"),   QStringLiteral("COUNT"), QStringLiteral("MIN"),
    QStringLiteral("MAX"), QStringLiteral("UPPER"), QStringLiteral("LOWER"), QStringLiteral("TRIM"),
};

QString fieldReference(const QString &alias, const QString &field)
{
    // The field name goes in apostrophes after the alias: alias C and field Name give C.'Name'.
    return alias + QStringLiteral(".'") + field + QLatin1Char('\'');
}

} // namespace

FieldsPage::FieldsPage(TFormQuery &Form, QWidget *parent)
    : QWidget(parent), Label5(new QLabel(QStringLiteral("All Fields"), this)),
      FieldAllField(new QTreeWidget(this)),
      BBFieldsAdd(new QPushButton(QStringLiteral("&Add"), this)),
      BBFieldsRemove(new QPushButton(QStringLiteral("&Remove"), this)),
      BBAddShowTable(new QPushButton(QStringLiteral("Add all table"), this)),
      BBAddFields(new QPushButton(QStringLiteral("        Add all"), this)),
      BBRemoveShowAll(new QPushButton(QStringLiteral("Remove all"), this)),
      Label7(new QLabel(QStringLiteral("Function"), this)),
      Label8(new QLabel(QStringLiteral("Select"), this)),
      Label9(new QLabel(QStringLiteral("Column Name"), this)), CBFunction(new QComboBox(this)),
      ESelectField(new QLineEdit(QStringLiteral("*"), this)),
      EColumnName(new QLineEdit(QStringLiteral("EColumnName"), this)),
      ListBoxSelect(new QListWidget(this)), m_form(Form)
{
    FieldAllField->setHeaderHidden(true);
    FieldAllField->setIndentation(19);
    FieldAllField->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Label5->setBuddy(FieldAllField);

    // There is nothing to remove yet. After each change, UpdateFieldButtons sets both buttons.
    BBFieldsRemove->setEnabled(false);
    BBRemoveShowAll->setEnabled(false);

    // The combo is editable, so any text may be typed. ComposeColumn treats text that names none
    // of the listed functions as no function.
    CBFunction->setEditable(true);
    CBFunction->addItems({QString(), QStringLiteral("SUM"), QStringLiteral("AVG"),
                          QStringLiteral("COUNT"), QStringLiteral("MIN"), QStringLiteral("MAX"),
                          QStringLiteral("UPPER"), QStringLiteral("LOWER"), QStringLiteral("TRIM"),
                          QStringLiteral("SUBSTRING")});
    ESelectField->setMaxLength(200);
    EColumnName->setMaxLength(200);
    Label7->setBuddy(CBFunction);
    Label8->setBuddy(ESelectField);
    Label9->setBuddy(EColumnName);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *button :
         {BBFieldsAdd, BBFieldsRemove, BBAddShowTable, BBAddFields, BBRemoveShowAll})
        buttons->addWidget(button);
    buttons->addStretch();

    auto *inReport = new QGroupBox(QStringLiteral("Fields in report"), this);
    auto *inReportLayout = new QVBoxLayout(inReport);
    inReportLayout->addWidget(ListBoxSelect);

    auto *layout = new QGridLayout(this);
    layout->addWidget(Label5, 0, 0);
    layout->addWidget(FieldAllField, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(inReport, 0, 2, 2, 1);
    auto *column = new QGridLayout;
    column->addWidget(Label7, 0, 0);
    column->addWidget(CBFunction, 1, 0);
    column->addWidget(Label8, 0, 1);
    column->addWidget(ESelectField, 1, 1);
    column->addWidget(Label9, 0, 2);
    column->addWidget(EColumnName, 1, 2);
    column->setColumnStretch(1, 2);
    column->setColumnStretch(2, 1);
    layout->addLayout(column, 2, 0, 1, 3);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(2, 1);

    // A click proposes a column; so does a selection moved with the keyboard.
    connectCommand(FieldAllField, &QTreeWidget::itemClicked, this, &FieldsPage::FieldAllFieldClick);
    // One click raises both itemClicked and itemSelectionChanged, so the proposal is composed
    // twice. The second pass writes the same text, because nothing changes between the two.
    connectCommand(FieldAllField, &QTreeWidget::itemSelectionChanged, this,
                   &FieldsPage::FieldAllFieldClick);
    connectCommand(FieldAllField, &QTreeWidget::itemDoubleClicked, this,
                   &FieldsPage::BBFieldsAddClick);
    connectCommand(CBFunction, &QComboBox::activated, this, &FieldsPage::CBFunctionClick);
    connectCommand(BBFieldsAdd, &QPushButton::clicked, this, &FieldsPage::BBFieldsAddClick);
    connectCommand(BBFieldsRemove, &QPushButton::clicked, this, &FieldsPage::BBFieldsRemoveClick);
    connectCommand(BBAddShowTable, &QPushButton::clicked, this, &FieldsPage::BBAddShowTableClick);
    connectCommand(BBAddFields, &QPushButton::clicked, this, &FieldsPage::BBAddFieldsClick);
    connectCommand(BBRemoveShowAll, &QPushButton::clicked, this, &FieldsPage::BBRemoveShowAllClick);
    connectCommand(ListBoxSelect, &QListWidget::itemDoubleClicked, this,
                   &FieldsPage::BBFieldsRemoveClick);
    // Drags within the list reorder the columns. ListBoxSelectDragOver refuses any drag that comes
    // from another widget.
    ListDragReorder::attach(ListBoxSelect, this, &FieldsPage::ListBoxSelectDragOver,
                            &FieldsPage::ListBoxSelectDragDrop);
}

void FieldsPage::FieldAllFieldClick()
{
    ComposeSelectField();
}

void FieldsPage::CBFunctionClick()
{
    ComposeSelectField();
}

void FieldsPage::ComposeSelectField()
{
    QString alias;
    QString field;
    SelectedField(alias, field);
    // A table node, or no selection at all, leaves both edits as they are.
    if (field.isEmpty())
        return;
    QString expression;
    QString columnName;
    // currentText includes typed text, so a typed function name takes part here.
    ComposeColumn(alias, field, CBFunction->currentText(), expression, columnName);
    ESelectField->setText(expression);
    EColumnName->setText(columnName);
}

void FieldsPage::ComposeColumn(const QString &TableAlias, const QString &FieldName,
                               const QString &FunctionName, QString &Expression,
                               QString &ColumnName)
{
    const QString base = fieldReference(TableAlias, FieldName);
    const QString function = FunctionName.toUpper();
    // The function name is compared in upper case. For example, sum with alias C and field Name
    // gives SUM (C.'Name').
    if (kPlainFunctions.contains(function))
        Expression = function + QStringLiteral(" (") + base + QLatin1Char(')');
    else if (function == QLatin1String("SUBSTRING"))
        Expression = QStringLiteral("SUBSTRING (") + base + QStringLiteral(", 1, 20)");
    else
        Expression = base;
    // The column name is the function name followed by the field name. No function with Name gives
    // Name; SUM with Unit Price gives SUMUnitPrice.
    ColumnName = RemoveChars(function + FieldName, kNameStrip);
    UniqueColumnName(ColumnName);
}

void FieldsPage::UniqueColumnName(QString &Name)
{
    const TWQList *fields = m_form.WorkQuery->WQFields();
    QString candidate = Name;
    // The loop tries Name, then Name1, Name2 and so on. For Amount, with Amount and Amount1
    // already taken, it gives Amount2.
    for (int n = 1; fields->Find(candidate) >= 0; ++n)
        candidate = Name + QString::number(n);
    Name = candidate;
}

void FieldsPage::SelectedField(QString &TableAlias, QString &FieldName) const
{
    TableAlias.clear();
    FieldName.clear();
    const QList<QTreeWidgetItem *> selected = FieldAllField->selectedItems();
    // Only field nodes have a parent, since table nodes are top-level.
    if (selected.isEmpty() || !selected.first()->parent())
        return;
    TableAlias = selected.first()->parent()->text(0);
    FieldName = selected.first()->text(0);
}

QString FieldsPage::SelectedTable() const
{
    const QList<QTreeWidgetItem *> selected = FieldAllField->selectedItems();
    if (selected.isEmpty())
        return {};
    const QTreeWidgetItem *node = selected.first();
    // A field node yields its parent's text and a table node its own, so both give the alias.
    return (node->parent() ? node->parent() : node)->text(0);
}

void FieldsPage::appendColumn(const QString &Expression, const QString &ColumnName)
{
    // The record starts value-initialised, and only its expression and column name are set.
    TWQFieldRec rec{};
    rec.Expression = Expression;
    rec.ColumnName = ColumnName;
    m_form.WorkQuery->WQFields()->Add(&rec);
    // The stored name, which is what every later fill of the list shows.
    ListBoxSelect->addItem(rec.ColumnName.text());
}

void FieldsPage::BBFieldsAddClick()
{
    QString alias;
    QString field;
    SelectedField(alias, field);
    // A field node must be selected even though the column is taken from the two edits.
    if (field.isEmpty())
        return;
    // The name in the edit is made unique again, because the user may have typed a name that is
    // taken or the columns may have changed since the proposal.
    QString name = EColumnName->text();
    UniqueColumnName(name);
    // ESelectField's text is stored as typed, whatever field the tree currently shows.
    appendColumn(ESelectField->text(), name);
    UpdateFieldButtons();
}

void FieldsPage::BBFieldsRemoveClick()
{
    const int index = selectedIndex(ListBoxSelect);
    // The enabled check also covers a double click on the list, which doesn't pass through the
    // button.
    if (!BBFieldsRemove->isEnabled() || index < 0)
        return;
    // The record and the row are removed at the same index, which keeps the two in step.
    m_form.WorkQuery->WQFields()->Delete(index);
    delete ListBoxSelect->takeItem(index);
    // The selection moves to the row now at the same place, or to the new last row. Removing row 4
    // of 5 selects row 3.
    if (ListBoxSelect->count() > 0)
        ListBoxSelect->setCurrentRow(std::min(index, ListBoxSelect->count() - 1));
    UpdateFieldButtons();
}

void FieldsPage::BBAddShowTableClick()
{
    const QString alias = SelectedTable();
    if (alias.isEmpty())
        return;
    AddAllTableFields(alias);
    UpdateFieldButtons();
}

void FieldsPage::BBAddFieldsClick()
{
    // Tables are taken in OpenTables order, so where two tables share a field name, the first
    // table's field takes the name.
    for (const TWQOpenTableRec *open : m_form.WorkQuery->OpenTables()->Items<TWQOpenTableRec>())
        AddAllTableFields(open->Alias.text());
    UpdateFieldButtons();
}

void FieldsPage::AddAllTableFields(const QString &Alias)
{
    // An unknown alias, or a table with no field name list, adds nothing.
    const auto *open = m_form.WorkQuery->OpenTables()->FindItem<TWQOpenTableRec>(Alias);
    if (!open || !open->FieldNames)
        return;
    const TWQList *fields = m_form.WorkQuery->WQFields();
    for (const QString &name : *open->FieldNames) {
        // No function and no numbering: a name already taken leaves the field out.
        const QString columnName = RemoveChars(name, kNameStrip);
        // For example, two tables that both have a field ID give a single column ID, from
        // whichever table is added first.
        if (!fields->FindPt(columnName))
            appendColumn(fieldReference(Alias, name), columnName);
    }
    UpdateFieldButtons();
}

void FieldsPage::BBRemoveShowAllClick()
{
    // Records and rows are cleared together.
    m_form.WorkQuery->WQFields()->Clear();
    ListBoxSelect->clear();
    UpdateFieldButtons();
}

void FieldsPage::UpdateFieldButtons()
{
    const bool hasColumns = ListBoxSelect->count() > 0;
    BBFieldsRemove->setEnabled(hasColumns);
    BBRemoveShowAll->setEnabled(hasColumns);
}

void FieldsPage::ListBoxSelectDragOver(QObject *Sender, QObject *Source, int, int, bool &Accept)
{
    // A drag is accepted only when it comes from this list itself.
    Accept = Source == Sender;
}

void FieldsPage::ListBoxSelectDragDrop(QObject *, QObject *, int X, int Y)
{
    // moveSelected moves the record and then the row, so list and WQFields stay in step.
    ListDragReorder::moveSelected(ListBoxSelect, m_form.WorkQuery->WQFields(), X, Y);
}

void FieldsPage::AddTableNode(const QString &Alias, const QStringList &FieldNames)
{
    // The program's changes of the tree propose no column.
    const QSignalBlocker quiet(FieldAllField);
    // The node is appended as the last top-level node. An alias that is already present gets a
    // second node.
    auto *table = new QTreeWidgetItem(FieldAllField, QStringList(Alias));
    for (const QString &name : FieldNames)
        new QTreeWidgetItem(table, QStringList(name));
}

void FieldsPage::RemoveTableNode(const QString &Alias)
{
    const QSignalBlocker quiet(FieldAllField);
    for (int i = 0; i < FieldAllField->topLevelItemCount(); ++i) {
        // Only the first match is removed. Returning at once keeps the loop's index valid.
        if (FieldAllField->topLevelItem(i)->text(0) == Alias) {
            delete FieldAllField->takeTopLevelItem(i);
            return;
        }
    }
}
