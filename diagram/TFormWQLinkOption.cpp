/*
 * A fixed-size dialog that lists the links in Links, a container of pointers to TWQLinkEntry, one
 * row per link. Links and StartIndex must be set before showing, since each show rebuilds the list
 * and selects StartIndex. Selecting a row shows its two ends and its join type. Picking a type in
 * the combo box writes it into that entry and rewrites the row's caption. Return, Enter and F1 are
 * caught both on the dialog and, through the event filter, on every child widget.
 */
#include "TFormWQLinkOption.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

constexpr int LinkRowHeight = 14;

QLabel *autoSizedLabel(const QString &text, QWidget *parent, int x, int y)
{
    auto *label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// The item must already belong to a list, whose font sets the width: text width plus 4, at the
// fixed link row height.
void setRowText(QListWidgetItem *row, const QString &text)
{
    row->setText(text);
    const QFontMetrics metrics(row->listWidget()->font());
    row->setSizeHint(QSize(metrics.horizontalAdvance(text) + 4, LinkRowHeight));
}

} // namespace

TFormWQLinkOption::TFormWQLinkOption(QWidget *Owner)
    : QDialog(Owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Link Option"));
    setFixedSize(519, 349);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(silver);
    setAutoFillBackground(true);
    // The fixed places of the labels leave room for 8-point text only.
    QFont eightPoint = font();
    eightPoint.setPointSize(8);
    setFont(eightPoint);

    GroupBox1 = new QGroupBox(QStringLiteral("Links"), this);
    GroupBox1->setGeometry(8, 12, 497, 285);
    Label1 = autoSizedLabel(QStringLiteral("From :"), GroupBox1, 32, 24);
    LForm = new QLabel(QStringLiteral("LForm"), GroupBox1);
    LForm->setGeometry(68, 24, 221, 14);
    Label2 = autoSizedLabel(QStringLiteral("To :"), GroupBox1, 42, 44);
    LTo = new QLabel(QStringLiteral("LTo"), GroupBox1);
    LTo->setGeometry(68, 44, 221, 14);
    Label3 = autoSizedLabel(QStringLiteral("With &Join"), GroupBox1, 17, 68);
    CBType = new QComboBox(GroupBox1);
    CBType->setGeometry(68, 64, 181, 22);
    CBType->addItems({QStringLiteral("Equal (=)"), QStringLiteral("Greater (>)"),
                      QStringLiteral("Less (<)"), QStringLiteral("Greater or Equal (>=)"),
                      QStringLiteral("Less or Equal (<=)"), QStringLiteral("Not or Equal (<>)"),
                      QStringLiteral("Left Outer Join (*=)"),
                      QStringLiteral("Right Outer Join (=*)")});
    // The combo box stays empty until a link row is selected.
    CBType->setCurrentIndex(-1);
    Label3->setBuddy(CBType);
    // Sized again after the buddy is set, since the '&' then no longer takes room.
    Label3->adjustSize(); // with a buddy the '&' marks the access key and takes no room
    LBLink = new QListWidget(GroupBox1);
    LBLink->setGeometry(12, 96, 473, 181);
    LBLink->setSelectionMode(QAbstractItemView::SingleSelection);
    LBLink->setUniformItemSizes(true);

    BBOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                           QStringLiteral("&Done"), this);
    BBOK->setGeometry(178, 312, 75, 28);
    BBHelp = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton),
                             QStringLiteral("&Help"), this);
    BBHelp->setGeometry(266, 312, 75, 28);
    // Disabled, but F1 still reaches BBHelpClick through FormKeyDown.
    BBHelp->setEnabled(false);

    // Only a pick by the user changes a link; the dialog's own choices do not.
    connect(CBType, &QComboBox::activated, this, &TFormWQLinkOption::CBTypeChange);
    // Selection, not the current row: a mouse press moves the current row before it selects.
    connect(LBLink, &QListWidget::itemSelectionChanged, this, &TFormWQLinkOption::LBLinkClick);
    connect(BBOK, &QPushButton::clicked, this, &TFormWQLinkOption::BBOKClick);
    connect(BBHelp, &QPushButton::clicked, this, &TFormWQLinkOption::BBHelpClick);

    // findChildren is recursive, so the filter also sits on inner widgets such as the list's
    // viewport; it covers the widgets that exist at this point.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    // Centred on the owner's screen, or on the primary screen without an owner.
    const QScreen *screen = Owner ? Owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

// Types 0 to 5 join the two ends with their operator, and 6 and 7 add an outer-join prefix. For
// example, type 3 from Cust.Id to Ord.CustId gives "Cust.Id >= Ord.CustId". Any other value shows
// only the target end.
QString TFormWQLinkOption::LinkCaption(const TWQLinkEntry &Entry)
{
    const QString from = Entry.FromAlias + QLatin1Char('.') + Entry.FromField;
    const QString to = Entry.ToAlias + QLatin1Char('.') + Entry.ToField;
    switch (Entry.LinkType) {
    case 0:
        return from + QStringLiteral(" = ") + to;
    case 1:
        return from + QStringLiteral(" > ") + to;
    case 2:
        return from + QStringLiteral(" < ") + to;
    case 3:
        return from + QStringLiteral(" >= ") + to;
    case 4:
        return from + QStringLiteral(" <= ") + to;
    case 5:
        return from + QStringLiteral(" <> ") + to;
    case 6:
        return QStringLiteral(" LEFT OUTER JOIN ON ") + from + QStringLiteral(" = ") + to;
    case 7:
        return QStringLiteral(" RIGHT OUTER JOIN ON ") + from + QStringLiteral(" = ") + to;
    default:
        return to;
    }
}

void TFormWQLinkOption::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on every show, so the list always reflects the current Links.
    FormShow();
}

// A null Links, or a StartIndex outside the list, leaves no current row. In single selection mode
// setCurrentRow also selects the row, which makes LBLinkClick fill the labels.
void TFormWQLinkOption::FormShow()
{
    LBLink->clear();
    if (!Links)
        return;
    for (const auto &entry : *Links) {
        auto *row = new QListWidgetItem(LBLink);
        setRowText(row, LinkCaption(*entry));
    }
    if (StartIndex >= 0 && StartIndex < LBLink->count())
        LBLink->setCurrentRow(StartIndex);
}

// Gives -1 when there are no Links, no selected row, or the row lies beyond the end of Links.
int TFormWQLinkOption::selectedRow() const
{
    const QList<QListWidgetItem *> selected = LBLink->selectedItems();
    if (!Links || selected.isEmpty())
        return -1;
    const int row = LBLink->row(selected.first());
    return row < int(Links->size()) ? row : -1;
}

void TFormWQLinkOption::LBLinkClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const TWQLinkEntry &entry = *(*Links)[size_t(row)];
    LForm->setText(entry.FromAlias + QLatin1Char('.') + entry.FromField);
    LTo->setText(entry.ToAlias + QLatin1Char('.') + entry.ToField);
    // Updating brackets the programmatic change, so CBTypeChange ignores it if it is reached.
    Updating = true;
    // A type above 7 (only from a definition file) shows no choice.
    CBType->setCurrentIndex(entry.LinkType < CBType->count() ? entry.LinkType : -1);
    Updating = false;
}

// The combo index is stored as the link type directly, so the combo entries must stay in the same
// order as the cases in LinkCaption.
void TFormWQLinkOption::CBTypeChange()
{
    const int row = selectedRow();
    const int type = CBType->currentIndex();
    if (Updating || row < 0 || type < 0)
        return;
    TWQLinkEntry &entry = *(*Links)[size_t(row)];
    entry.LinkType = quint8(type);
    setRowText(LBLink->item(row), LinkCaption(entry));
    // Makes the edited row current again after its caption is rewritten.
    LBLink->setCurrentRow(row);
}

// Returns true when the key was handled: Return or Enter closes the dialog with accept, and F1
// beeps.
bool TFormWQLinkOption::FormKeyDown(int Key)
{
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        BBOKClick();
        return true;
    case Qt::Key_F1:
        BBHelpClick();
        return true;
    default:
        return false;
    }
}

void TFormWQLinkOption::BBOKClick()
{
    accept();
}

void TFormWQLinkOption::BBHelpClick()
{
    QApplication::beep();
}

void TFormWQLinkOption::keyPressEvent(QKeyEvent *event)
{
    if (!FormKeyDown(event->key()))
        QDialog::keyPressEvent(event);
}

// Catches these keys in children before the child acts on them, e.g. Return pressed inside the
// combo box.
bool TFormWQLinkOption::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}
