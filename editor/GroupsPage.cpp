#include "GroupsPage.h"

#include "TFormQuery.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

GroupsPage::GroupsPage(TFormQuery &Form, QWidget *parent)
    : QWidget(parent),
      LBGroupsAll(new QListWidget(this)),
      BBGroupAdd(new QPushButton(QStringLiteral("&Add"), this)),
      BBGroupRemove(new QPushButton(QStringLiteral("&Remove"), this)),
      LBGroup(new QListWidget(this)),
      m_form(Form)
{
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
}
