/*
 * Builds and runs the query editor dialog. FormCreate puts the six pages into the notebook in Page
 * order and wires the buttons. When the program shows the dialog, showEvent centers it, sizes the
 * hidden link diagram and calls FormShow, which opens each table of WorkQuery and fills every page
 * from its records. The pages edit WorkQuery directly. CommitDefinition, run by OK, Brows Data and
 * View SQL, first writes Duplicate and the diagram's links back. On destruction the open tables
 * are freed before WorkQuery.
 */
#include "TFormQuery.h"

#include "FieldsPage.h"
#include "GroupsPage.h"
#include "RadioGroup.h"
#include "SortsPage.h"
#include "TableLinksPage.h"
#include "TablesPage.h"
#include "WherePage.h"
#include "core/Error.h"
#include "db/TSession.h"
#include "diagram/TWQLinkCtrl.h"
#include "dialogs/TFormWQViewData.h"
#include "dialogs/TFormWQViewText.h"
#include "model/TWrenQuery.h"
#include "ui/BusyCursor.h"
#include "ui/ConnectCommand.h"
#include "ui/ErrorReporting.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

namespace {

// The names follow the order of the Page enum, and PageName indexes them by page number.
const char *const PageNames[] = {"Tables", "Table Links", "Fields", "Where", "Groups", "Sorts"};

bool isFolder(const QString &databaseName)
{
    // A database name ending in a slash or backslash is a folder path, not an alias, so FormShow
    // asks no driver about it.
    return databaseName.endsWith(u'/') || databaseName.endsWith(u'\\');
}

} // namespace

TFormQuery::TFormQuery(QWidget *Owner)
    : QDialog(Owner), WorkQuery(new TWrenQuery(this)), TNotebook(new QTabWidget(this)),
      Tables(new TablesPage(*this)), TableLinks(new TableLinksPage), Fields(new FieldsPage(*this)),
      Where(new WherePage(*this)), Groups(new GroupsPage(*this)), Sorts(new SortsPage(*this)),
      BBViewData(new QPushButton(QStringLiteral("&Brows Data"), this)),
      BBViewSQL(new QPushButton(QStringLiteral("View SQL"), this)),
      BBOK(new QPushButton(QStringLiteral("&OK"), this)),
      BBCancel(new QPushButton(QStringLiteral("&Cancel"), this)),
      BBHelp(new QPushButton(QStringLiteral("&Help"), this))
{
    FormCreate();
}

TFormQuery::~TFormQuery()
{
    // The open tables' records live in WorkQuery, so they are released before it is deleted.
    FreeOpenTables();
    delete WorkQuery;
}

QString TFormQuery::PageName(int page)
{
    // Any number outside 0..5, such as -1, gives an empty name.
    return page >= 0 && page < int(std::size(PageNames)) ? QString::fromLatin1(PageNames[page])
                                                         : QString();
}

void TFormQuery::FormCreate()
{
    setFixedSize(620, 428);
    const QList<QWidget *> pages = {Tables, TableLinks, Fields, Where, Groups, Sorts};
    for (int page = 0; page < pages.size(); ++page)
        TNotebook->addTab(pages[page], PageName(page));
    TNotebook->setCurrentIndex(PageTables);
    // The first addTab made page 0 current before the connection below existed, so the title is
    // set here by a direct call.
    TNotebookChange(PageTables);
    connect(TNotebook, &QTabWidget::currentChanged, this, [this](int index) {
        // TNotebookChange runs before m_shownPage moves to index, so it still sees the page being
        // left.
        runCommand([&] { TNotebookChange(index); }, this);
        m_shownPage = index;
    });

    BBOK->setDefault(true);
    BBHelp->setEnabled(false);
    connectCommand(BBViewData, &QPushButton::clicked, this, &TFormQuery::BBViewDataClick);
    connectCommand(BBViewSQL, &QPushButton::clicked, this, &TFormQuery::BBViewSQLClick);
    connectCommand(BBOK, &QPushButton::clicked, this, &TFormQuery::BBOKClick);
    connectCommand(BBCancel, &QPushButton::clicked, this, &TFormQuery::BBCancelClick);
    connectCommand(BBHelp, &QPushButton::clicked, this, &TFormQuery::BBHelpClick);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BBViewData);
    buttons->addWidget(BBViewSQL);
    buttons->addStretch();
    buttons->addWidget(BBOK);
    buttons->addWidget(BBCancel);
    buttons->addWidget(BBHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TNotebook, 1);
    layout->addLayout(buttons);
}

void TFormQuery::showEvent(QShowEvent *event)
{
    // Only a show the program asks for, as through exec, places and fills the dialog; a
    // spontaneous show from the window system repeats none of it.
    if (!event->spontaneous()) {
        const QRect screenArea = screen()->availableGeometry();
        // Centers the dialog on the screen's free area. Example: a 620 by 428 dialog with the
        // center at (960, 540) puts its corner at (650, 326).
        move(screenArea.center() - QPoint(width() / 2, height() / 2));
        // The diagram gets its size before FormShow adds the table windows to it.
        layOutDiagram();
        runCommand([this] { FormShow(); }, this);
    }
    QDialog::showEvent(event);
}

void TFormQuery::layOutDiagram()
{
    // The notebook sizes only the page it shows, but the diagram places table
    // windows by its width while another page is shown too, so its page gets
    // the notebook's page area now. A hidden widget hears of its new size only
    // when shown; the diagram must know it before.
    if (TNotebook->currentWidget() == TableLinks)
        return;
    // The current page's geometry is the notebook's page area, which every page shares.
    TableLinks->setGeometry(TNotebook->currentWidget()->geometry());
    TableLinks->layout()->activate();
    QResizeEvent resized(TableLinks->LinkCtrl->size(), QSize());
    // sendEvent delivers the resize at once rather than queuing it, so the diagram has its width
    // before any table is placed.
    QCoreApplication::sendEvent(TableLinks->LinkCtrl, &resized);
}

void TFormQuery::FormShow()
{
    // Tables are opened first because ShowTable finds each table's field names among the open
    // tables.
    OpenAllTables();
    const auto tables = WorkQuery->WQTables()->Items<TWQTableRec>();
    for (size_t i = 0; i < tables.size(); ++i) {
        const QString alias = tables[i]->Alias.text();
        Tables->ShowTable(alias);
        Tables->LBTable->addItem(alias);
        const QString databaseName = tables[i]->DatabaseName.text();
        // Only the first table decides. When its database is an alias whose driver is MSACCESS,
        // the add-table dialog stops offering a choice of database.
        if (i == 0 && !databaseName.isEmpty() && !isFolder(databaseName)) {
            const TSession *session = WorkQuery->DBSession();
            try {
                // The query's own session is asked when it has one, otherwise Session().
                if ((session ? *session : Session()).GetAliasDriverName(databaseName) ==
                    QLatin1String("MSACCESS"))
                    FShowDatabase = false;
            } catch (const DatabaseError &) {
                // An alias that is no longer configured is no Access database;
                // its table has already failed to open and said so.
            }
        }
    }
    // The saved links are copied into the diagram, which holds them until StoreLinks writes them
    // back.
    for (const TWQLinkRec *link : WorkQuery->WQTableLinks()->Items<TWQLinkRec>())
        TableLinks->LinkCtrl->AddLink({link->LinkType, link->FromAlias.text(),
                                       link->FromField.text(), link->ToAlias.text(),
                                       link->ToField.text()});
    TableLinks->LinkCtrl->RefreshLinks();
    FillLists();
    UpdateRemoveButtons();
    Fields->UpdateFieldButtons();
    // Sets the title for the page the opener chose.
    TNotebookChange(TNotebook->currentIndex());
    // The check box holds Duplicate until CommitDefinition writes it back.
    Tables->CBRemove->setChecked(WorkQuery->Duplicate());
}

void TFormQuery::OpenAllTables()
{
    // A table that cannot be opened stays listed, and every record naming it
    // stays, so that OK loses nothing; the user hears of each such table once.
    std::vector<std::exception_ptr> failures;
    {
        // A busy cursor shows only when there is a table to open.
        std::optional<BusyCursor> busy;
        if (WorkQuery->WQTables()->Count() > 0)
            busy.emplace();
        for (const TWQTableRec *table : WorkQuery->WQTables()->Items<TWQTableRec>()) {
            try {
                Tables->OpenTable(table->DatabaseName.text(), table->TableName.text(), false,
                                  table->Alias.text());
            } catch (const Error &) {
                // Only Error exceptions are gathered; any other kind leaves the loop and the
                // method.
                failures.push_back(std::current_exception());
            }
        }
    }
    // The reports come after the busy cursor's scope has ended, so the normal cursor is back for
    // the messages.
    for (const std::exception_ptr &failure : failures)
        reportException(failure, this);
}

void TFormQuery::FillLists()
{
    QStringList columns;
    for (const TWQFieldRec *field : WorkQuery->WQFields()->Items<TWQFieldRec>())
        columns.append(field->ColumnName.text());
    // Each list is cleared before it is filled, so a call after a table removal rebuilds it from
    // the remaining records.
    Fields->ListBoxSelect->clear();
    Fields->ListBoxSelect->addItems(columns);

    FillColumnLists();

    QStringList groups;
    for (const TWQGroupRec *group : WorkQuery->WQGroups()->Items<TWQGroupRec>())
        groups.append(group->Column.text());
    Groups->LBGroup->clear();
    Groups->LBGroup->addItems(groups);

    QStringList sorts;
    for (const TWQSortRec *sort : WorkQuery->WQSorts()->Items<TWQSortRec>())
        sorts.append(SortsPage::SortCaption(*sort));
    Sorts->LBSort->clear();
    Sorts->LBSort->addItems(sorts);

    QStringList criteria;
    const auto criterias = WorkQuery->WQCriterias()->Items<TWQCriteriaRec>();
    for (size_t i = 0; i < criterias.size(); ++i)
        criteria.append(WherePage::CriteriaCaption(int(i), *criterias[i]));
    Where->LBSelect->clear();
    Where->LBSelect->addItems(criteria);

    // The RBCriteriaWith button shows only while there are criteria.
    Where->RBCriteriaWith->setVisible(!criterias.empty());
}

void TFormQuery::FillColumnLists()
{
    QStringList columns;
    for (const TWQFieldRec *field : WorkQuery->WQFields()->Items<TWQFieldRec>())
        columns.append(field->ColumnName.text());
    Where->CBField->clear();
    Where->CBField->addItems(columns);
    // After addItems the combo box would show the first column; -1 leaves no column chosen.
    Where->CBField->setCurrentIndex(-1);
    Groups->LBGroupsAll->clear();
    Groups->LBGroupsAll->addItems(columns);
    Sorts->LBSortAll->clear();
    Sorts->LBSortAll->addItems(columns);
}

void TFormQuery::TNotebookChange(int NewTab)
{
    setWindowTitle(PageName(NewTab));
    // Leaving the Fields page may have changed the output columns, so the other pages' column
    // lists are rebuilt.
    if (m_shownPage == PageFields)
        FillColumnLists();
}

bool TFormQuery::CommitDefinition()
{
    if (WorkQuery->WQFields()->Count() == 0) {
        // The Fields tab is found by its text, and the user is sent there to add a column.
        for (int page = 0; page < TNotebook->count(); ++page)
            if (TNotebook->tabText(page) == QLatin1String("Fields"))
                TNotebook->setCurrentIndex(page);
        Fields->FieldAllField->setFocus();
        ShowWarning(QStringLiteral("Prease insert table before continue"));
        return false;
    }
    WorkQuery->SetDuplicate(Tables->CBRemove->isChecked());
    // The links are taken from the diagram only now; until then WorkQuery keeps the links it was
    // given.
    StoreLinks();
    return true;
}

void TFormQuery::StoreLinks()
{
    TWQList *links = WorkQuery->WQTableLinks();
    // The list is rebuilt from scratch, so a link deleted in the diagram is gone from it too.
    links->Clear();
    const TWQLinkCtrl *control = TableLinks->LinkCtrl;
    for (int i = 0; i < int(control->Links().size()); ++i) {
        TWQLinkValue link;
        // A link that GetLink does not return is left out.
        if (!control->GetLink(i, link))
            continue;
        TWQLinkRec rec{};
        rec.LinkType = link.LinkType;
        rec.FromAlias = link.FromAlias;
        rec.FromField = link.FromField;
        rec.ToAlias = link.ToAlias;
        rec.ToField = link.ToField;
        links->Add(&rec);
    }
}

void TFormQuery::BBViewDataClick()
{
    if (!CommitDefinition())
        return;
    // A fresh query each time: nothing carries over from an earlier run.
    TWrenQuery query;
    query.Assign(WorkQuery);
    {
        // The busy cursor ends when BuildSQL and Open return or throw, before the viewer opens.
        BusyCursor busy;
        query.BuildSQL();
        query.Open();
    }
    // The viewer is declared after query, so it is destroyed first and never outlives the data set
    // it shows.
    TFormWQViewData viewer(this);
    viewer.SetDataSet(&query);
    Prompts::execDialog(&viewer);
}

void TFormQuery::BBViewSQLClick()
{
    if (!CommitDefinition())
        return;
    TFormWQViewText viewer(this);
    // The SQL is written after the commit, so it shows the diagram's current links and the check
    // box's Duplicate.
    WorkQuery->WriteSQL(viewer.Lines());
    Prompts::execDialog(&viewer);
}

void TFormQuery::BBOKClick()
{
    // The dialog stays open when the check fails.
    if (CommitDefinition())
        accept();
}

void TFormQuery::BBCancelClick()
{
    reject();
}

void TFormQuery::BBHelpClick()
{
    QApplication::beep();
}

void TFormQuery::FreeOpenTables()
{
    TWQList *openTables = WorkQuery->OpenTables();
    // Each entry's table and field-name list are deleted before the entries themselves are
    // cleared.
    for (TWQOpenTableRec *open : openTables->Items<TWQOpenTableRec>())
        TablesPage::ReleaseOpenTable(*open);
    openTables->Clear();
}

void TFormQuery::UpdateRemoveButtons()
{
    Groups->BBGroupRemove->setEnabled(Groups->LBGroup->count() > 0);
    Sorts->BBSortRemove->setEnabled(Sorts->LBSort->count() > 0);
    Where->BBRemove->setEnabled(Where->LBSelect->count() > 0);
}

void TFormQuery::ShowWarning(const QString &Text)
{
    Prompts::warning(this, Text);
}

void TFormQuery::ShowWarningFmt(const char *Format, const QString &Argument)
{
    ShowWarning(formatMessage(Format, Argument));
}
