/*
 * Helpers for list widgets whose rows mirror a TWQList, and an event filter that turns drops
 * inside such a list into reorders. The filter is parented to the list and handles drag events on
 * the list's viewport itself. DragEnter and DragMove ask the page's over callback whether to
 * accept. Drop runs the page's drop callback, which calls moveSelected to move the record and then
 * the row.
 */
#include "ListDragReorder.h"

#include "model/TWQList.h"
#include "ui/ErrorReporting.h"

#include <QDropEvent>
#include <QListWidget>
#include <QSignalBlocker>

int selectedIndex(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    // Returns the row of the first selected item, or -1 when nothing is selected.
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

void deleteRow(QListWidget *list, int row)
{
    // Signals are blocked, so removing the row fires no selection handlers. The selection is left
    // empty afterwards.
    const QSignalBlocker quiet(list);
    delete list->takeItem(row);
    list->clearSelection();
}

ListDragReorder::ListDragReorder(QListWidget *list, DragOver over, DragDrop drop)
    : QObject(list), m_list(list), m_over(std::move(over)), m_drop(std::move(drop))
{
    list->setDragEnabled(true);
    list->setAcceptDrops(true);
    list->setDragDropMode(QAbstractItemView::DragDrop);
    list->setDropIndicatorShown(false);
    // A drop answered with a move would make the view delete the dragged row itself.
    list->setDefaultDropAction(Qt::CopyAction);
    list->viewport()->installEventFilter(this);
}

void ListDragReorder::moveSelected(QListWidget *list, TWQList *records, int X, int Y)
{
    const QListWidgetItem *under = list->itemAt(X, Y);
    // A drop below the last row finds no item and moves nothing.
    const int target = under ? list->row(under) : -1;
    const int current = selectedIndex(list);
    if (target < 0 || current < 0)
        return;
    // The records first: a list out of step with them raises before the rows move.
    records->Move(current, target);
    const QSignalBlocker quiet(list);
    // The row is taken out and reinserted at the target. Moving row 0 to row 2 in A, B, C gives B,
    // C, A, the same move as the records.
    list->insertItem(target, list->takeItem(current));
    list->setCurrentRow(target);
}

bool ListDragReorder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_list->viewport())
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const QPoint at = drag->position().toPoint();
        bool accept = false;
        m_over(m_list, drag->source(), at.x(), at.y(), accept);
        // The action stays a copy for the whole drag, matching the list's default drop action.
        drag->setDropAction(Qt::CopyAction);
        drag->setAccepted(accept);
        // Returning true keeps the view's own drag handling out of these events.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QPoint at = drop->position().toPoint();
        // The drop callback runs through runCommand, with the list as its context.
        runCommand([&] { m_drop(m_list, drop->source(), at.x(), at.y()); }, m_list);
        drop->setDropAction(Qt::CopyAction);
        // Accepting the drop as a copy keeps the view from removing the dragged row on its own.
        drop->accept();
        return true;
    }
    default:
        return false;
    }
}
