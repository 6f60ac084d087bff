#include "FieldsPage.h"

#include "TFormQuery.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

FieldsPage::FieldsPage(TFormQuery &Form, QWidget *parent)
    : QWidget(parent),
      Label5(new QLabel(QStringLiteral("All Fields"), this)),
      FieldAllField(new QTreeWidget(this)),
      BBFieldsAdd(new QPushButton(QStringLiteral("&Add"), this)),
      BBFieldsRemove(new QPushButton(QStringLiteral("&Remove"), this)),
      BBAddShowTable(new QPushButton(QStringLiteral("Add all table"), this)),
      BBAddFields(new QPushButton(QStringLiteral("        Add all"), this)),
      BBRemoveShowAll(new QPushButton(QStringLiteral("Remove all"), this)),
      Label7(new QLabel(QStringLiteral("Function"), this)),
      Label8(new QLabel(QStringLiteral("Select"), this)),
      Label9(new QLabel(QStringLiteral("Column Name"), this)),
      CBFunction(new QComboBox(this)),
      ESelectField(new QLineEdit(QStringLiteral("*"), this)),
      EColumnName(new QLineEdit(QStringLiteral("EColumnName"), this)),
      ListBoxSelect(new QListWidget(this)),
      m_form(Form)
{
    FieldAllField->setHeaderHidden(true);
    FieldAllField->setIndentation(19);
    FieldAllField->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Label5->setBuddy(FieldAllField);

    BBFieldsRemove->setEnabled(false);
    BBRemoveShowAll->setEnabled(false);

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
}

void FieldsPage::UpdateFieldButtons()
{
    const bool hasColumns = ListBoxSelect->count() > 0;
    BBFieldsRemove->setEnabled(hasColumns);
    BBRemoveShowAll->setEnabled(hasColumns);
}

void FieldsPage::AddTableNode(const QString &Alias, const QStringList &FieldNames)
{
    auto *table = new QTreeWidgetItem(FieldAllField, QStringList(Alias));
    for (const QString &name : FieldNames)
        new QTreeWidgetItem(table, QStringList(name));
}

void FieldsPage::RemoveTableNode(const QString &Alias)
{
    for (int i = 0; i < FieldAllField->topLevelItemCount(); ++i) {
        if (FieldAllField->topLevelItem(i)->text(0) == Alias) {
            delete FieldAllField->takeTopLevelItem(i);
            return;
        }
    }
}
