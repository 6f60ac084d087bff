/*
 * Dialog that picks a table by database alias or by file and hands it to the opener. Choosing a
 * database fills the table list, and choosing a table proposes an alias. Add copies the choice
 * into DatabaseName, TableName and Alias, then calls OnAddTable, or accepts when that is unset.
 * The file button hides the dialog, asks for a file and always ends with OK. Each programmatic
 * show runs FormShow, which restores the database from DatabaseName or LastDatabaseIndex; a preset
 * TableName is then selected and its alias locked.
 */
#include "TFormWQAddTable.h"

#include "TFormWQViewData.h"
#include "TableFileChoice.h"
#include "db/TSession.h"
#include "db/TTable.h"
#include "model/TextHelpers.h"
#include "ui/BusyCursor.h"
#include "ui/ConnectCommand.h"
#include "ui/ErrorReporting.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <utility>

namespace {

// Background of the dialog and of the locked alias box.
const QColor Silver(192, 192, 192);
// Limit on typed alias length; setAliasText can raise it for a longer proposal.
const int AliasTypingLimit = 29;

// Fixed 97 by 28 pixels at the given spot; the parent owns the button.
QPushButton *makeButton(const QString &caption, int left, int top, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(left, top, 97, 28);
    return button;
}

} // namespace

// With 0, the first dialog whose DatabaseName is empty selects the first alias, if there is one.
int TFormWQAddTable::LastDatabaseIndex = 0;

TFormWQAddTable::TFormWQAddTable(QWidget *Owner)
    : QDialog(Owner), LDB(new QLabel(QStringLiteral("&Database"), this)),
      CBDatabase(new QComboBox(this)), Label2(new QLabel(QStringLiteral("&Table"), this)),
      LBTable(new QListWidget(this)), Label3(new QLabel(QStringLiteral("&Alias:"), this)),
      EAlias(new QLineEdit(this)), BBAdd(makeButton(QStringLiteral("&Add"), 364, 14, this)),
      BBClose(makeButton(QStringLiteral("&Close"), 364, 46, this)),
      BBHelp(makeButton(QStringLiteral("&Help"), 364, 78, this)),
      BBDataBaseFile(makeButton(QStringLiteral("Database File..."), 364, 142, this)),
      BBBrow(makeButton(QStringLiteral("&Brows data..."), 364, 174, this))
{
    setWindowTitle(QStringLiteral("Add Table With BDE"));
    setFixedSize(477, 230);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, Silver);
    setPalette(silver);
    setAutoFillBackground(true);

    // Each label ends where its control begins, however wide the font draws it.
    for (const auto &[label, top] : {std::pair{LDB, 12}, {Label2, 44}, {Label3, 200}}) {
        label->setGeometry(4, top, 64, label->sizeHint().height());
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    LDB->setBuddy(CBDatabase);
    Label2->setBuddy(LBTable);
    Label3->setBuddy(EAlias);
    CBDatabase->setGeometry(72, 8, 273, CBDatabase->sizeHint().height());
    LBTable->setGeometry(72, 40, 269, 145);
    EAlias->setGeometry(72, 196, 269, EAlias->sizeHint().height());
    EAlias->setMaxLength(AliasTypingLimit);
    BBAdd->setDefault(true);
    // Disabled; its handler only beeps.
    BBHelp->setEnabled(false);

    // activated fires only on a user choice, not on setCurrentIndex, so FormShow calls
    // CBDatabaseChange itself.
    connectCommand(CBDatabase, &QComboBox::activated, this, &TFormWQAddTable::CBDatabaseChange);
    // currentRowChanged also fires on programmatic row changes, so every change of current row
    // proposes a new alias.
    connect(LBTable, &QListWidget::currentRowChanged, this, [this] { LBTableClick(); });
    connectCommand(LBTable, &QListWidget::itemDoubleClicked, this,
                   &TFormWQAddTable::LBTableDblClick);
    connectCommand(BBAdd, &QPushButton::clicked, this, &TFormWQAddTable::BBAddClick);
    connectCommand(BBClose, &QPushButton::clicked, this, &TFormWQAddTable::BBCloseClick);
    connectCommand(BBHelp, &QPushButton::clicked, this, &TFormWQAddTable::BBHelpClick);
    connectCommand(BBDataBaseFile, &QPushButton::clicked, this,
                   &TFormWQAddTable::BBDataBaseFileClick);
    connectCommand(BBBrow, &QPushButton::clicked, this, &TFormWQAddTable::BBBrowClick);

    QStringList items;
    FillDatabaseList(items);
    CBDatabase->addItems(items);
    // No database is chosen until FormShow picks one.
    CBDatabase->setCurrentIndex(-1);
}

// Items and FAliasNames stay index-aligned: alias "Sales" with driver "DRV" gives "Sales
// (DRV)", and an empty driver gives just "Sales".
void TFormWQAddTable::FillDatabaseList(QStringList &Items)
{
    Items.clear();
    Session().GetAliasNames(FAliasNames);
    for (const QString &name : std::as_const(FAliasNames)) {
        const QString driver = Session().GetAliasDriverName(name);
        Items.append(driver.isEmpty() ? name : name + QStringLiteral("    (") + driver + u')');
    }
}

QString TFormWQAddTable::GetSelectedDatabase() const
{
    // An index of -1 or past the end gives an empty string, which callers take as no database.
    return FAliasNames.value(CBDatabase->currentIndex());
}

// An empty database leaves the list empty without asking the session.
void TFormWQAddTable::FillTableList(QStringList &List, const QString &Database)
{
    List.clear();
    if (Database.isEmpty())
        return;
    BusyCursor busy;
    Session().GetTableNames(Database, QStringLiteral("*.*"), false, true, List);
    // Case-insensitive, so "items" sorts before "Orders".
    std::sort(List.begin(), List.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

void TFormWQAddTable::CBDatabaseChange()
{
    LBTable->clear();
    QStringList names;
    FillTableList(names, GetSelectedDatabase());
    LBTable->addItems(names);
    // Selecting row 0 proposes its alias at once; an empty list leaves the alias text as it was.
    if (LBTable->count() > 0)
        LBTable->setCurrentRow(0);
    LBTableClick();
}

// For "orders.db" the first dot is at 6, ".DB" matches and "orders" is returned; a leading dot, as
// in ".db", is at 0 and falls through to RemoveChars.
QString TFormWQAddTable::ProposedAlias(const QString &TableRow)
{
    const qsizetype point = TableRow.indexOf(u'.');
    if (point >= 1) {
        const QString extension = TableRow.mid(point).toUpper();
        if (extension == QLatin1String(".DBF") || extension == QLatin1String(".DB"))
            return TableRow.left(point);
    }
    return RemoveChars(TableRow, QStringLiteral(" ."));
}

void TFormWQAddTable::LBTableClick()
{
    const QString table = selectedTable();
    // With no selected table, the alias text stays as typed.
    if (!table.isEmpty())
        setAliasText(ProposedAlias(table));
}

void TFormWQAddTable::LBTableDblClick()
{
    BBAddClick();
}

void TFormWQAddTable::BBAddClick()
{
    const QString database = GetSelectedDatabase();
    const QString table = selectedTable();
    // Nothing happens until both a database and a table are chosen.
    if (database.isEmpty() || table.isEmpty())
        return;
    DatabaseName = database;
    TableName = table;
    Alias = EAlias->text();
    // An Access table hides the database choice and clears ShowDatabase; nothing sets it back.
    if (Session().GetAliasDriverName(DatabaseName) == QLatin1String("MSACCESS")) {
        ShowDatabase = false;
        setDatabaseBoxVisible(false);
    }
    // With a handler the dialog stays open for further tables.
    if (OnAddTable)
        OnAddTable(this);
    else
        accept();
}

void TFormWQAddTable::BBDataBaseFileClick()
{
    // The dialog ends with OK however the file choice goes, also when adding fails.
    const auto close = qScopeGuard([this] { done(QDialog::Accepted); });
    // Hidden while the file dialog runs; the guard's done() ends it afterwards. A cancelled choice
    // returns here with the three fields unchanged.
    hide();
    const QStringList files =
        Prompts::getOpenFileNames(parentWidget(), TableFileChoice::DialogRequest());
    if (files.isEmpty())
        return;
    // Only the first of several chosen files is used.
    const TableFileChoice choice = TableFileChoice::FromPath(files.constFirst());
    DatabaseName = choice.DatabaseName;
    TableName = choice.TableName;
    Alias = choice.Alias;
    if (OnAddTable)
        OnAddTable(this);
}

void TFormWQAddTable::BBBrowClick()
{
    const QString database = GetSelectedDatabase();
    const QString tableName = selectedTable();
    if (database.isEmpty() || tableName.isEmpty())
        return;
    // Read-only table under the session's name; it is destroyed on return, after the viewer's run.
    TTable table;
    table.SetReadOnly(true);
    table.SetSessionName(Session().SessionName());
    table.SetDatabaseName(database);
    table.SetTableName(tableName);
    {
        // The inner scope restores the cursor before the viewer appears.
        BusyCursor busy;
        table.Open();
    }
    TFormWQViewData viewer(this);
    viewer.SetDataSet(&table);
    Prompts::execDialog(&viewer);
}

void TFormWQAddTable::BBCloseClick()
{
    // Remembers -1 when no database is selected.
    LastDatabaseIndex = CBDatabase->currentIndex();
    reject();
}

void TFormWQAddTable::BBHelpClick()
{
    QApplication::beep();
}

void TFormWQAddTable::FormShow()
{
    // Centred at the bottom edge of the screen.
    const QRect area = screen()->geometry();
    // Frame size includes the title bar, so the whole window sits on the bottom edge.
    const QSize outer = frameGeometry().size();
    move(area.left() + area.width() / 2 - outer.width() / 2,
         area.top() + area.height() - outer.height());

    setDatabaseBoxVisible(ShowDatabase);
    int index = -1;
    // A preset DatabaseName is matched case-insensitively; no match gives -1.
    if (!DatabaseName.isEmpty()) {
        const auto found =
            std::find_if(FAliasNames.cbegin(), FAliasNames.cend(), [this](const QString &name) {
                return name.compare(DatabaseName, Qt::CaseInsensitive) == 0;
            });
        index = found == FAliasNames.cend() ? -1 : int(found - FAliasNames.cbegin());
    } else if (CBDatabase->count() > 0) {
        index = LastDatabaseIndex;
    }
    // The remembered index is checked only against the count: with 2 aliases a stored 3 gives -1,
    // and -1 stays -1.
    CBDatabase->setCurrentIndex(index < CBDatabase->count() ? index : -1);
    CBDatabaseChange();

    if (TableName.isEmpty())
        return;
    // MatchFixedString compares case-insensitively.
    const QList<QListWidgetItem *> rows = LBTable->findItems(TableName, Qt::MatchFixedString);
    if (rows.isEmpty())
        return;
    LBTable->setCurrentItem(rows.constFirst());
    // Replaces the alias that setCurrentItem just proposed, then locks the box.
    setAliasText(Alias);
    EAlias->setEnabled(false);
    QPalette silver = EAlias->palette();
    silver.setColor(QPalette::Base, Silver);
    EAlias->setPalette(silver);
}

void TFormWQAddTable::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Non-spontaneous shows come from show() or exec(), so FormShow runs on each programmatic
    // show.
    if (!event->spontaneous())
        runCommand([this] { FormShow(); }, this);
}

void TFormWQAddTable::keyPressEvent(QKeyEvent *event)
{
    // Esc is Close, which remembers the database; the close box leaves without it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        BBCloseClick();
    else
        QDialog::keyPressEvent(event);
}

void TFormWQAddTable::setDatabaseBoxVisible(bool visible)
{
    CBDatabase->setVisible(visible);
    // The label is hidden together with its combo box.
    LDB->setVisible(visible);
}

void TFormWQAddTable::setAliasText(const QString &text)
{
    // The limit binds typing only; a longer proposal is shown whole.
    EAlias->setMaxLength(std::max(AliasTypingLimit, int(text.size())));
    EAlias->setText(text);
}

QString TFormWQAddTable::selectedTable() const
{
    const QListWidgetItem *row = LBTable->currentItem();
    // The current row can be unselected, and then no table counts as chosen.
    return row && row->isSelected() ? row->text() : QString();
}
