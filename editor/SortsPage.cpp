/*
 * Builds the Sorts page: a list of output columns, the list of sort entries and a direction box.
 * Each row of LBSort sits at the same index as its record in WorkQuery's WQSorts. Adding appends
 * to both, removing deletes the same index from both, and dragging moves both through
 * ListDragReorder. LBSortClick reads a row's direction back from its caption, and RGSortClick
 * writes the box's choice into the record and its caption.
 */
#include "SortsPage.h"

#include "ListDragReorder.h"
#include "RadioGroup.h"
#include "TFormQuery.h"
#include "model/TWrenQuery.h"
#include "ui/ConnectCommand.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

SortsPage::SortsPage(TFormQuery &Form, QWidget *parent)
    : QWidget(parent), LBSortAll(new QListWidget(this)),
      BBSortAdd(new QPushButton(QStringLiteral("&Add"), this)),
      BBSortRemove(new QPushButton(QStringLiteral("&Remove"), this)), LBSort(new QListWidget(this)),
      RGSort(new RadioGroup(QStringLiteral("Sort Direction"),
                            {QStringLiteral("Ascending"), QStringLiteral("Descending")}, 2, this)),
      m_form(Form)
{
    // It starts disabled, and FormShow and the add and remove handlers keep it in step with
    // LBSort's count.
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

    connectCommand(LBSortAll, &QListWidget::itemDoubleClicked, this, &SortsPage::BBSortAddClick);
    connectCommand(BBSortAdd, &QPushButton::clicked, this, &SortsPage::BBSortAddClick);
    connectCommand(BBSortRemove, &QPushButton::clicked, this, &SortsPage::BBSortRemoveClick);
    connectCommand(LBSort, &QListWidget::itemDoubleClicked, this, &SortsPage::BBSortRemoveClick);
    connectCommand(LBSort, &QListWidget::itemSelectionChanged, this, &SortsPage::LBSortClick);
    connectCommand(RGSort, &RadioGroup::clicked, this, &SortsPage::RGSortClick);
    ListDragReorder::attach(LBSort, this, &SortsPage::LBSortDragOver, &SortsPage::LBSortDragDrop);
}

QString SortsPage::SortCaption(const TWQSortRec &R)
{
    // Example: an ascending record on column Name gives "A - Name"; LBSortClick reads the
    // direction back from this first letter.
    return (R.Direction == sdAscending ? QStringLiteral("A - ") : QStringLiteral("D - ")) +
           R.Column.text();
}

void SortsPage::BBSortAddClick()
{
    const int index = selectedIndex(LBSortAll);
    // Nothing is added without a selected row, or for a row with empty text.
    if (index < 0 || LBSortAll->item(index)->text().isEmpty())
        return;
    // Ascending whatever RGSort shows.
    TWQSortRec rec{};
    rec.Direction = sdAscending;
    rec.Column = LBSortAll->item(index)->text();
    m_form.WorkQuery->WQSorts()->Add(&rec);
    LBSort->addItem(SortCaption(rec));
    BBSortRemove->setEnabled(LBSort->count() > 0);
}

void SortsPage::BBSortRemoveClick()
{
    const int index = selectedIndex(LBSort);
    if (index < 0)
        return;
    // The row and the record at the same index go together, which keeps both lists aligned.
    deleteRow(LBSort, index);
    m_form.WorkQuery->WQSorts()->Delete(index);
    BBSortRemove->setEnabled(LBSort->count() > 0);
}

void SortsPage::LBSortClick()
{
    const int index = selectedIndex(LBSort);
    if (index < 0)
        return;
    const QString caption = LBSort->item(index)->text();
    int choice = -1;
    // Captions come only from SortCaption, so the first letter tells the direction; any other
    // first letter leaves the box as it is.
    if (caption.startsWith(QLatin1Char('A')))
        choice = sdAscending;
    else if (caption.startsWith(QLatin1Char('D')))
        choice = sdDescending;
    // An unchanged choice is skipped, so moving between entries of the same direction rewrites
    // nothing.
    if (choice < 0 || choice == RGSort->ItemIndex())
        return;
    RGSort->SetItemIndex(choice);
    // A choice made here gives the entry the direction its caption shows, so a
    // stored direction other than 0 and 1 becomes 1.
    RGSortClick();
}

void SortsPage::RGSortClick()
{
    const int index = selectedIndex(LBSort);
    auto *rec = m_form.WorkQuery->WQSorts()->Item<TWQSortRec>(index);
    if (!rec || RGSort->ItemIndex() < 0)
        return;
    // Any choice other than Descending is stored as Ascending.
    rec->Direction = RGSort->ItemIndex() == sdDescending ? sdDescending : sdAscending;
    // The caption is rebuilt so the row shows the new direction.
    LBSort->item(index)->setText(SortCaption(*rec));
}

void SortsPage::LBSortDragOver(QObject *Sender, QObject *Source, int, int, bool &Accept)
{
    // A drag is accepted only when its source is the object it is over, so rows are reordered
    // within LBSort and nothing comes in from another widget.
    Accept = Source == Sender;
}

void SortsPage::LBSortDragDrop(QObject *, QObject *, int X, int Y)
{
    // The selected row and the WQSorts record at its index move together to the row under (X, Y).
    ListDragReorder::moveSelected(LBSort, m_form.WorkQuery->WQSorts(), X, Y);
}
