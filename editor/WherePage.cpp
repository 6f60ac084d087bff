/*
 * Edits the query's WHERE criteria. The left half builds one criterion from a field, an operator
 * and up to two values. The list on the right shows one caption per WQCriterias record, with row i
 * standing for record i, so add, save, remove and drag each change the list and the records
 * together. Picking a list row loads its record into the editors through ShowCriteria, and Save
 * writes the editors back into that record. The value buttons open a picker filled from the table
 * behind the chosen column.
 */
#include "WherePage.h"

#include "ListDragReorder.h"
#include "RadioGroup.h"
#include "TFormQuery.h"
#include "dialogs/TFormWQSelectValue.h"
#include "model/TWrenQuery.h"
#include "ui/ConnectCommand.h"
#include "ui/Prompts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

WherePage::WherePage(TFormQuery &Form, QWidget *parent)
    : QWidget(parent), LBSelect(new QListWidget(this)), CBField(new QComboBox(this)),
      CBCommand(new QComboBox(this)), CBValue1(new QLineEdit(this)),
      SBValue1(new QToolButton(this)), LabelAnd(new QLabel(QStringLiteral("and"), this)),
      CBValue2(new QLineEdit(this)), SBValue2(new QToolButton(this)),
      RBCriteriaWith(new RadioGroup(QStringLiteral("Add Criteria With"),
                                    {QStringLiteral("AND"), QStringLiteral("OR")}, 1, this)),
      BBAdd(new QPushButton(QStringLiteral("&Add"), this)),
      BBRemove(new QPushButton(QStringLiteral("&Remove"), this)),
      BBEdit(new QPushButton(QStringLiteral("&Save"), this)),
      BBClear(new QPushButton(QStringLiteral("&Clear"), this)), m_form(Form)
{
    CBField->setMaxVisibleItems(15);
    CBCommand->setMaxVisibleItems(11);
    // The order is the operator codes' order: entry i is code i+1, as ReadCriteria and
    // ShowCriteria convert it, and CriteriaCaption's table follows the same codes.
    CBCommand->addItems({
        QStringLiteral("= (Equal To)"),
        QStringLiteral("<> (Not Equal)"),
        QStringLiteral("< (Less Then)"),
        QStringLiteral("<= (Less Then or Equal)"),
        QStringLiteral("> (Greater Then)"),
        QStringLiteral(">= (Greater Then or Equal)"),
        QStringLiteral("> AND < (Between)"),
        QStringLiteral(">= AND <= (Between or Equal)"),
        QStringLiteral("IS NOT NULL"),
        QStringLiteral("IS NULL"),
        QStringLiteral("IN (...)"),
        QStringLiteral("LIKE"),
        QStringLiteral("NOT LIKE"),
    });
    // Starts with no operator; index -1 reads as code 0.
    CBCommand->setCurrentIndex(-1);
    for (QToolButton *button : {SBValue1, SBValue2}) {
        button->setText(QStringLiteral("..."));
        button->setAutoRaise(true);
    }
    // Only the field choice shows at first; CBFieldClick reveals the operator, and CBCommandClick
    // reveals the value edits that operator needs.
    for (QWidget *hidden : {static_cast<QWidget *>(CBCommand), static_cast<QWidget *>(CBValue1),
                            static_cast<QWidget *>(SBValue1), static_cast<QWidget *>(LabelAnd),
                            static_cast<QWidget *>(CBValue2), static_cast<QWidget *>(SBValue2),
                            static_cast<QWidget *>(RBCriteriaWith)})
        hidden->hide();
    // AND, the first item, is the default conjunction; the group itself stays hidden until a
    // criterion exists (see BBClearClick).
    RBCriteriaWith->SetItemIndex(0);
    // Nothing can be removed while the list is empty.
    BBRemove->setEnabled(false);

    auto *value = new QGroupBox(QStringLiteral("Value"), this);
    auto *valueLayout = new QGridLayout(value);
    valueLayout->addWidget(CBField, 0, 0, 1, 2);
    valueLayout->addWidget(CBCommand, 1, 0, 1, 2);
    valueLayout->addWidget(CBValue1, 2, 0);
    valueLayout->addWidget(SBValue1, 2, 1);
    valueLayout->addWidget(LabelAnd, 3, 0, 1, 2, Qt::AlignHCenter);
    valueLayout->addWidget(CBValue2, 4, 0);
    valueLayout->addWidget(SBValue2, 4, 1);
    // The empty last row takes the spare height, which keeps the edits at the top.
    valueLayout->setRowStretch(5, 1);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {BBAdd, BBRemove, BBEdit, BBClear})
        buttons->addWidget(button);

    auto *left = new QVBoxLayout;
    left->addWidget(value, 1);
    left->addWidget(RBCriteriaWith);
    left->addLayout(buttons);

    auto *inReport = new QGroupBox(QStringLiteral("Criteria in report"), this);
    auto *inReportLayout = new QVBoxLayout(inReport);
    inReportLayout->addWidget(LBSelect);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(inReport, 1);

    // activated, not currentIndexChanged: only the user's pick runs the handlers.
    connectCommand(CBField, &QComboBox::activated, this, &WherePage::CBFieldClick);
    connectCommand(CBCommand, &QComboBox::activated, this, &WherePage::CBCommandClick);
    connectCommand(SBValue1, &QToolButton::clicked, this, &WherePage::SBValue1Click);
    connectCommand(SBValue2, &QToolButton::clicked, this, &WherePage::SBValue2Click);
    connectCommand(BBAdd, &QPushButton::clicked, this, &WherePage::BBAddClick);
    connectCommand(BBRemove, &QPushButton::clicked, this, &WherePage::BBRemoveClick);
    connectCommand(BBEdit, &QPushButton::clicked, this, &WherePage::BBEditClick);
    connectCommand(BBClear, &QPushButton::clicked, this, &WherePage::BBClearClick);
    // Selecting a row loads it for editing; double-clicking it removes it.
    connectCommand(LBSelect, &QListWidget::itemSelectionChanged, this, &WherePage::LBSelectClick);
    connectCommand(LBSelect, &QListWidget::itemDoubleClicked, this, &WherePage::BBRemoveClick);
    // Drags are accepted only from this list, and a drop moves the record together with its row.
    ListDragReorder::attach(LBSelect, this, &WherePage::LBSelectDragOver,
                            &WherePage::LBSelectDragDrop);
}

QString WherePage::CriteriaCaption(int Index, const TWQCriteriaRec &R)
{
    // Indexed by operator code; entry 0 has no text. A Between writes only its first bound here,
    // and the second is added below.
    static const char *const operatorTexts[] = {
        "",    " = ",  " <> ",         " < ",      " <= ",   " > ",    " >= ",
        " > ", " >= ", " IS NOT NULL", " IS NULL", " IN ( ", " LIKE ", " NOT LIKE ",
    };
    QString caption = R.Column.text();
    // A code past the table adds no operator text, yet the values still follow.
    if (R.Operator < std::size(operatorTexts))
        caption += QLatin1String(operatorTexts[R.Operator]);
    // Value1 is appended for every operator, so a null test shows whatever Value1 holds.
    caption += R.Value1.text();
    if (R.Operator == coBetween)
        caption += QStringLiteral(" AND < ") + R.Value2.text();
    else if (R.Operator == coBetweenEqual)
        caption += QStringLiteral(" AND <= ") + R.Value2.text();
    else if (R.Operator == coIn)
        caption += QStringLiteral(" )");
    // The first criterion's conjunction joins nothing, so it shows none. Example: Index 0, Column
    // "Id", IN, Value1 "1, 2" gives "Id IN ( 1, 2 )".
    if (Index > 0)
        caption.prepend(R.Conjunction != cjAnd ? QStringLiteral("OR ") : QStringLiteral("AND "));
    return caption;
}

void WherePage::CBFieldClick()
{
    // Nothing picked: the editors stay as they are.
    if (CBField->currentIndex() < 0)
        return;
    // A shown operator is kept when only the field changes; a hidden one (after Clear) starts
    // empty.
    if (CBCommand->isHidden())
        CBCommand->setCurrentIndex(-1);
    CBCommand->show();
    // The value edits stay hidden until an operator is picked again through CBCommandClick.
    ShowValueEdits(false, false);
}

void WherePage::CBCommandClick()
{
    // The combo index plus one is the operator code, and no choice gives 0. Example: index 6, ">
    // AND < (Between)", becomes code 7.
    switch (CBCommand->currentIndex() + 1) {
    // With no operator, the value edits keep their visibility.
    case coNone:
        break;
    case coBetween:
    case coBetweenEqual:
        ShowValueEdits(true, true);
        break;
    case coIsNotNull:
    case coIsNull:
        ShowValueEdits(false, false);
        break;
    default:
        ShowValueEdits(true, false);
        break;
    }
}

void WherePage::ShowValueEdits(bool First, bool Second)
{
    CBValue1->setVisible(First);
    SBValue1->setVisible(First);
    LabelAnd->setVisible(Second);
    CBValue2->setVisible(Second);
    SBValue2->setVisible(Second);
}

void WherePage::ReadCriteria(TWQCriteriaRec &R) const
{
    // When no field is picked, the column is stored empty rather than as leftover text.
    R.Column = CBField->currentIndex() >= 0 ? CBField->currentText() : QString();
    R.Operator = std::uint8_t(CBCommand->currentIndex() + 1);
    // The values are read even when their edits are hidden; BBClearClick empties them between
    // criteria.
    R.Value1 = CBValue1->text();
    R.Value2 = CBValue2->text();
    // Anything but the OR item counts as AND.
    R.Conjunction = RBCriteriaWith->ItemIndex() == cjOr ? cjOr : cjAnd;
}

void WherePage::ShowCriteria(const TWQCriteriaRec &R)
{
    CBValue2->setText(R.Value2.text());
    CBValue1->setText(R.Value1.text());
    // Letter case is ignored in finding the column; a name that is no longer listed gives index
    // -1, which is an empty field choice.
    CBField->setCurrentIndex(CBField->findText(R.Column.text(), Qt::MatchFixedString));
    // Shown here because setting the index does not fire activated, so CBFieldClick does not run.
    CBCommand->show();
    // An operator code past the list chooses nothing, as coNone does.
    CBCommand->setCurrentIndex(R.Operator <= CBCommand->count() ? R.Operator - 1 : -1);
    RBCriteriaWith->SetItemIndex(R.Conjunction != cjAnd ? cjOr : cjAnd);
    // Called directly for the same reason, so the value edits follow the loaded operator.
    CBCommandClick();
}

void WherePage::BBAddClick()
{
    TWQCriteriaRec rec{};
    ReadCriteria(rec);
    TWQList *criterias = m_form.WorkQuery->WQCriterias();
    // Add returns the new record's position, which is also the new row's, so the caption's
    // conjunction prefix matches the record.
    const int index = criterias->Add(&rec);
    LBSelect->addItem(CriteriaCaption(index, rec));
    BBRemove->setEnabled(LBSelect->count() > 0);
    // Clearing also shows the conjunction choice now that a criterion exists.
    BBClearClick();
}

void WherePage::BBEditClick()
{
    const int index = selectedIndex(LBSelect);
    auto *rec = m_form.WorkQuery->WQCriterias()->Item<TWQCriteriaRec>(index);
    // Item is asked before the index is checked; a missing selection or a missing record leaves
    // everything unchanged.
    if (index < 0 || !rec)
        return;
    ReadCriteria(*rec);
    // Only this row's caption is rebuilt.
    LBSelect->item(index)->setText(CriteriaCaption(index, *rec));
}

void WherePage::BBRemoveClick()
{
    const int index = selectedIndex(LBSelect);
    if (index < 0)
        return;
    // Row and record are deleted at the same index so the two stay parallel.
    deleteRow(LBSelect, index);
    m_form.WorkQuery->WQCriterias()->Delete(index);
    BBRemove->setEnabled(LBSelect->count() > 0);
    BBClearClick();
}

void WherePage::BBClearClick()
{
    ShowValueEdits(false, false);
    CBField->setCurrentIndex(-1);
    CBCommand->hide();
    CBValue1->clear();
    CBValue2->clear();
    // The conjunction matters only from the second criterion on, so it is hidden while no
    // criterion exists.
    RBCriteriaWith->setVisible(m_form.WorkQuery->WQCriterias()->Count() > 0);
    CBField->setFocus();
}

void WherePage::LBSelectClick()
{
    const int index = selectedIndex(LBSelect);
    // No selection, or no record at that index, loads nothing.
    if (const auto *rec = m_form.WorkQuery->WQCriterias()->Item<TWQCriteriaRec>(index))
        ShowCriteria(*rec);
}

void WherePage::LBSelectDragOver(QObject *Sender, QObject *Source, int, int, bool &Accept)
{
    // Only drags that start in this same list are accepted.
    Accept = Source == Sender;
}

void WherePage::LBSelectDragDrop(QObject *, QObject *, int X, int Y)
{
    // Moves the selected row to the drop point together with its WQCriterias record.
    ListDragReorder::moveSelected(LBSelect, m_form.WorkQuery->WQCriterias(), X, Y);
}

void WherePage::SBValue1Click()
{
    // Several values are allowed only for IN, whose Value1 holds a list.
    pickValue(CBValue1, CBCommand->currentIndex() == coIn - 1);
}

void WherePage::SBValue2Click()
{
    pickValue(CBValue2, false);
}

void WherePage::pickValue(QLineEdit *Edit, bool Several)
{
    const QString column = CBField->currentText();
    QString databaseName;
    QString tableName;
    QString alias;
    // The column's table is needed to read its values from the database.
    FindColumnSource(column, databaseName, tableName, alias);
    TFormWQSelectValue picker(&m_form);
    picker.LoadValues(databaseName, tableName, alias, column, m_form.WorkQuery->DBSession());
    if (Several)
        picker.LBValue->setSelectionMode(QAbstractItemView::MultiSelection);
    // A cancelled picker leaves the edit as it was; focus returns to the edit either way.
    if (Prompts::execDialog(&picker) == QDialog::Accepted)
        Edit->setText(picker.Value);
    Edit->setFocus();
}

void WherePage::FindColumnSource(const QString &Column, QString &DatabaseName, QString &TableName,
                                 QString &Alias) const
{
    DatabaseName.clear();
    TableName.clear();
    Alias.clear();
    // The column is looked up among the output columns by name; a name that is not one leaves all
    // three empty.
    const auto *field = m_form.WorkQuery->WQFields()->FindItem<TWQFieldRec>(Column);
    if (!field)
        return;
    const QString expression = field->Expression.text();
    // The text before the first point is taken as a table alias. Example: Expression "C.Name",
    // with a table whose alias is C, table Customers and database Sales, gives Customers, Sales
    // and C.
    const qsizetype point = expression.indexOf(QLatin1Char('.'));
    if (point >= 0)
        TableName = expression.left(point);
    // When a table is found, TableName becomes the real table name instead of the alias.
    if (const auto *table = m_form.WorkQuery->WQTables()->FindItem<TWQTableRec>(TableName)) {
        TableName = table->TableName.text();
        DatabaseName = table->DatabaseName.text();
        Alias = table->Alias.text();
    }
}
