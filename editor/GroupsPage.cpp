/*
 * Builds the Groups page. LBGroupsAll offers the column names, and LBGroup lists the GROUP BY
 * entries, index for index with WQGroups. Add, or a double click on the left list, appends the
 * selected name. Remove, or a double click on the right list, deletes the selected entry from
 * both. Drags within LBGroup reorder rows and records together through ListDragReorder.
 */
#include "GroupsPage.h"

#include "ListDragReorder.h"
#include "TFormQuery.h"
#include "model/TWrenQuery.h"
#include "ui/ConnectCommand.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

GroupsPage::GroupsPage(TFormQuery &Form, QWidget *parent)
    : QWidget(parent), LBGroupsAll(new QListWidget(this)),
      BBGroupAdd(new QPushButton(QStringLiteral("&Add"), this)),
      BBGroupRemove(new QPushButton(QStringLiteral("&Remove"), this)),
      LBGroup(new QListWidget(this)), m_form(Form)
{
    // Remove stays disabled until there is an entry.
    BBGroupRemove->setEnabled(false);

    auto *all = new QGroupBox(QStringLiteral("Fields in report"), this);
    (new QVBoxLayout(all))->addWidget(LBGroupsAll);
    auto *inReport = new QGroupBox(QStringLiteral(" Groups in report "), this);
    (new QVBoxLayout(inReport))->addWidget(LBGroup);

    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BBGroupAdd);
    buttons->addWidget(BBGroupRemove);
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(all, 1);
    layout->addLayout(buttons);
    layout->addWidget(inReport, 1);

    connectCommand(LBGroupsAll, &QListWidget::itemDoubleClicked, this,
                   &GroupsPage::BBGroupAddClick);
    connectCommand(BBGroupAdd, &QPushButton::clicked, this, &GroupsPage::BBGroupAddClick);
    connectCommand(BBGroupRemove, &QPushButton::clicked, this, &GroupsPage::BBGroupRemoveClick);
    connectCommand(LBGroup, &QListWidget::itemDoubleClicked, this, &GroupsPage::BBGroupRemoveClick);
    ListDragReorder::attach(LBGroup, this, &GroupsPage::LBGroupDragOver,
                            &GroupsPage::LBGroupDragDrop);
}

void GroupsPage::BBGroupAddClick()
{
    const int index = selectedIndex(LBGroupsAll);
    // Nothing is added with no selection or with a row whose text is empty.
    if (index < 0 || LBGroupsAll->item(index)->text().isEmpty())
        return;
    TWQGroupRec rec{};
    rec.Column = LBGroupsAll->item(index)->text();
    m_form.WorkQuery->WQGroups()->Add(&rec);
    LBGroup->addItem(rec.Column.text());
    // Remove is enabled once any entry exists.
    BBGroupRemove->setEnabled(LBGroup->count() > 0);
}

void GroupsPage::BBGroupRemoveClick()
{
    const int index = selectedIndex(LBGroup);
    if (index < 0)
        return;
    // deleteRow also clears the selection, so each further remove needs a new selection.
    deleteRow(LBGroup, index);
    m_form.WorkQuery->WQGroups()->Delete(index);
    BBGroupRemove->setEnabled(LBGroup->count() > 0);
}

void GroupsPage::LBGroupDragOver(QObject *Sender, QObject *Source, int, int, bool &Accept)
{
    // A drag is accepted only when it comes from LBGroup itself.
    Accept = Source == Sender;
}

void GroupsPage::LBGroupDragDrop(QObject *, QObject *, int X, int Y)
{
    ListDragReorder::moveSelected(LBGroup, m_form.WorkQuery->WQGroups(), X, Y);
}
