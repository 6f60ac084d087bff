/*
 * Dialog that lists the distinct values of one column so the user can pick one for a condition.
 * LoadValues builds a SELECT DISTINCT whose FROM clause matches where the table comes from: a
 * folder, an Access alias or another alias. It opens the query and lists at most MaxValues rows.
 * FQuery stays alive after loading because OK reads the column's type from it, to decide whether
 * values get apostrophes. OK joins the selected rows into Value, and every other way out clears
 * it.
 */
#include "TFormWQSelectValue.h"

#include "db/TQuery.h"
#include "db/TSession.h"
#include "ui/BusyCursor.h"
#include "ui/ConnectCommand.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace {

const QString kAccessDriver = QStringLiteral("MSACCESS");

// A table added as a file carries its folder, not an alias, as its database.
bool isFolder(const QString &database)
{
    // Either separator counts, so both "C:\data\" and "/data/" are folders.
    return database.endsWith(QLatin1Char('/')) || database.endsWith(QLatin1Char('\\'));
}

// Text inside '...': a lone apostrophe would end it early.
QString escaped(QString text)
{
    // Doubling keeps the quote inside the literal: O'Brien becomes O''Brien.
    return text.replace(QLatin1Char('\''), QLatin1String("''"));
}

QString quoted(const QString &text)
{
    return QLatin1Char('\'') + escaped(text) + QLatin1Char('\'');
}

// The numeric kinds, whose values are written without apostrophes.
bool isBareType(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftBoolean:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftBytes:
    case ftAutoInc:
        return true;
    default:
        return false;
    }
}

// Only date and time types get a format; an empty result makes LoadValues list AsString instead.
QString displayFormat(TFieldType type)
{
    switch (type) {
    case ftDate:
        return QStringLiteral("MM/DD/YYYY");
    case ftTime:
        return QStringLiteral("hh:mm:ss AM/PM");
    case ftDateTime:
        return QStringLiteral("MM/DD/YYYY hh:mm:ss AM/PM");
    default:
        return {};
    }
}

} // namespace

TFormWQSelectValue::TFormWQSelectValue(QWidget *Owner)
    : QDialog(Owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Select Value"));
    setFixedSize(257, 298);

    LValue = new QLabel(this);
    LValue->setGeometry(8, 4, 233, 16);
    LValue->setAlignment(Qt::AlignCenter);
    LBValue = new QListWidget(this);
    LBValue->setGeometry(8, 28, 241, 218);
    // One row at a time, so OK yields at most one value.
    LBValue->setSelectionMode(QAbstractItemView::SingleSelection);
    LBValue->setUniformItemSizes(true);

    BBOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"),
                           this);
    BBOK->setGeometry(8, 254, 76, 30);
    BBOK->setDefault(true);
    BBCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                               QStringLiteral("&Cancel"), this);
    BBCancel->setGeometry(89, 254, 77, 30);
    BBHelp = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton),
                             QStringLiteral("&Help"), this);
    BBHelp->setGeometry(173, 254, 77, 30);
    BBHelp->setEnabled(false);

    connectCommand(BBOK, &QPushButton::clicked, this, &TFormWQSelectValue::BBOKClick);
    // A double-click accepts the row under the cursor like OK.
    connectCommand(LBValue, &QListWidget::itemDoubleClicked, this, &TFormWQSelectValue::BBOKClick);
    connectCommand(BBCancel, &QPushButton::clicked, this, &TFormWQSelectValue::BBCancelClick);
    connectCommand(BBHelp, &QPushButton::clicked, this, &TFormWQSelectValue::BBHelpClick);
}

TFormWQSelectValue::~TFormWQSelectValue() = default;

void TFormWQSelectValue::LoadValues(const QString &Database, const QString &Table,
                                    const QString &TableAlias, const QString &Column,
                                    TSession *Session)
{
    // A null Session falls back to the global one.
    TSession &session = Session ? *Session : ::Session();
    LValue->setText(QStringLiteral("Select value"));
    FColumn = Column;
    LBValue->clear();

    // Each call replaces the previous query; the new one is owned by the dialog.
    delete FQuery;
    FQuery = new TQuery(this);
    FQuery->SetSessionName(session.SessionName());

    // The table is named the way the SQL builder names it, so the picker reads
    // exactly the rows the query will.
    QString from;
    // Folder table: FROM '/data/orders.db' o. Access: FROM [orders] with the alias appended. Any
    // other database, empty included: FROM ':Sales:orders' o.
    if (isFolder(Database))
        from = QLatin1String("FROM ") + quoted(Database + Table) + QLatin1Char(' ') + TableAlias;
    else if (!Database.isEmpty() && session.GetAliasDriverName(Database) == kAccessDriver) {
        // Only the Access form names the database on the query itself; the others carry it in the
        // FROM text.
        FQuery->SetDatabaseName(Database);
        from = QLatin1String("FROM [") + Table + QLatin1Char(']') + TableAlias;
    } else
        from = QLatin1String("FROM ':") + escaped(Database) + QLatin1Char(':') + escaped(Table) +
               QLatin1String("' ") + TableAlias;
    // Three SQL lines: the keyword, the tab-indented column, the FROM clause.
    FQuery->SQL()->Assign({QStringLiteral("SELECT DISTINCT"), QLatin1Char('\t') + Column, from});

    BusyCursor busy;
    FQuery->Open();
    FQuery->First();
    // The only selected column.
    TField *field = FQuery->Fields(0);
    const QString format = displayFormat(field->DataType());
    field->SetDisplayFormat(format);

    // Collected first and listed at once: the list repaints once, also on error.
    QStringList values;
    // An empty result is at Eof at once, so the list stays empty.
    while (!FQuery->Eof()) {
        values.append(format.isEmpty() ? field->AsString() : field->DisplayText());
        // Checked after appending, so the list holds at most MaxValues rows.
        if (values.size() == MaxValues)
            break;
        FQuery->Next();
    }
    LBValue->addItems(values);
}

void TFormWQSelectValue::BBOKClick()
{
    Value.clear();
    const QList<QListWidgetItem *> picked = LBValue->selectedItems();
    // Nothing selected, or LoadValues never called, leaves Value empty.
    if (!picked.isEmpty() && FQuery) {
        const bool bare = isBareType(FQuery->FieldByName(FColumn)->DataType());
        // Rows in list order, not in the order they were clicked.
        for (int row = 0; row < LBValue->count(); ++row) {
            const QListWidgetItem *item = LBValue->item(row);
            if (!item->isSelected())
                continue;
            if (!Value.isEmpty())
                Value += QLatin1String(" , ");
            // Numeric 5 and 7 give "5 , 7"; text gives "'a' , 'b'".
            Value += bare ? item->text() : quoted(item->text());
        }
    }
    // Accepts even when nothing is selected, with Value empty.
    accept();
}

void TFormWQSelectValue::BBCancelClick()
{
    reject();
}

void TFormWQSelectValue::BBHelpClick()
{
    QApplication::beep();
}

void TFormWQSelectValue::reject()
{
    // Escape and the close box end here as well.
    Value.clear();
    QDialog::reject();
}
