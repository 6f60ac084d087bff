#include "SortsPage.h"

#include "RadioGroup.h"
#include "TFormQuery.h"
#include "model/WQRecords.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

SortsPage::SortsPage(TFormQuery &Form, QWidget *parent)
    : QWidget(parent),
      LBSortAll(new QListWidget(this)),
      BBSortAdd(new QPushButton(QStringLiteral("&Add"), this)),
      BBSortRemove(new QPushButton(QStringLiteral("&Remove"), this)),
      LBSort(new QListWidget(this)),
      RGSort(new RadioGroup(QStringLiteral("Sort Direction"),
                            {QStringLiteral("Ascending"), QStringLiteral("Descending")}, 2, this)),
      m_form(Form)
{
    BBSortRemove->setEnabled(false);

    auto *all = new QGroupBox(QStringLiteral("Fields in report"), this);
    (new QVBoxLayout(all))->addWidget(LBSortAll);
    auto *inReport = new QGroupBox(QStringLiteral(" Sort in report "), this);
    (new QVBoxLayout(inReport))->addWidget(LBSort);

    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BBSortAdd);
    buttons->addWidget(BBSortRemove);
    buttons->addStretch();

    auto *right = new QVBoxLayout;
    right->addWidget(inReport, 1);
    right->addWidget(RGSort);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(all, 1);
    layout->addLayout(buttons);
    layout->addLayout(right, 1);
}

QString SortsPage::SortCaption(const TWQSortRec &R)
{
    return (R.Direction == sdAscending ? QStringLiteral("A - ") : QStringLiteral("D - "))
           + R.Column.text();
}
