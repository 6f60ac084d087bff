/*
 * Implements the field list as a single-selection list with per-item scrolling and an owner-drawn
 * row delegate. It drags its current row's name under its own mime type and hands accepted drops
 * to its owning window, which makes the link. Every scroll-bar change is re-emitted as scrolled.
 */
#include "TWQFieldListBox.h"

#include "ClassicStyle.h"
#include "FieldRowDelegate.h"
#include "TQueryField.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QScrollBar>

const QString TWQFieldListBox::MimeType = QStringLiteral("application/x-wren-field");

TWQFieldListBox::TWQFieldListBox(TQueryField *Owner) : QListWidget(Owner), FOwner(Owner)
{
    useClassicStyle(this);
    setItemDelegate(new FieldRowDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Links attach to the rows on screen: every change of the top row must re-route them.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TWQFieldListBox::scrolled);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TWQFieldListBox::scrolled);
}

void TWQFieldListBox::SetFieldNames(const QStringList &Names)
{
    clear();
    addItems(Names);
}

bool TWQFieldListBox::RowLinked(int Index) const
{
    const QListWidgetItem *row = item(Index);
    return row && row->data(LinkedRole).toBool();
}

int TWQFieldListBox::TopIndex() const
{
    // Scrolling is per item, so the scroll value counts whole rows.
    return verticalScrollBar()->value();
}

// Always a copy whatever actions are offered; the payload is the name in UTF-8, while the
// receiving window reads the source list's current row instead.
void TWQFieldListBox::startDrag(Qt::DropActions)
{
    const QListWidgetItem *row = currentItem();
    if (!row)
        return;
    auto *mime = new QMimeData;
    mime->setData(MimeType, row->text().toUtf8());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
}

// Both tests must pass: a drag from this same list carries the right mime type but is refused by
// the owner.
bool TWQFieldListBox::acceptsDrag(const QDropEvent *event) const
{
    const QPoint at = event->position().toPoint();
    return event->mimeData()->hasFormat(MimeType) &&
           FOwner->FieldListDragOver(event->source(), at.x(), at.y());
}

void TWQFieldListBox::dragEnterEvent(QDragEnterEvent *event)
{
    // Enter uses the same test as move, so acceptance is decided identically for both.
    dragMoveEvent(event);
}

void TWQFieldListBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDrag(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TWQFieldListBox::dropEvent(QDropEvent *event)
{
    // The test is repeated at the drop itself before the owner is called.
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const QPoint at = event->position().toPoint();
    FOwner->FieldListDragDrop(event->source(), at.x(), at.y());
}

// A null list is ignored, and item() yields null for an index outside the rows.
void MarkFieldRow(TWQFieldListBox *List, int Index, bool Linked)
{
    if (!List)
        return;
    if (QListWidgetItem *row = List->item(Index))
        row->setData(TWQFieldListBox::LinkedRole, Linked);
}
