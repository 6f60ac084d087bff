#pragma once

#include <QObject>
#include <functional>

class QListWidget;
class TWQList;

// The selected row of a single-selection list box, or -1. The current row
// alone is no selection: Qt sets it without selecting when the list takes the focus.
int selectedIndex(const QListWidget *list);
// Deletes a row and leaves no row selected, as a list box does; Qt would
// select the next row, which is no pick of the user's.
void deleteRow(QListWidget *list, int row);

// Lets the user reorder a list box by dragging its rows. Qt's drag events in
// the list's viewport go to a page's DragOver and DragDrop handlers (which
// tests call directly with the same arguments), never to Qt's own row moving,
// so that the list and its records move together.
class ListDragReorder : public QObject {
    Q_OBJECT

public:
    // (Sender, Source, X, Y, Accept): X and Y in the viewport's coordinates.
    using DragOver = std::function<void(QObject *, QObject *, int, int, bool &)>;
    using DragDrop = std::function<void(QObject *, QObject *, int, int)>;

    // Installs itself on list, which owns it.
    ListDragReorder(QListWidget *list, DragOver over, DragDrop drop);

    // The same with two handlers of a page.
    template <class Page>
    static void attach(QListWidget *list, Page *page,
                       void (Page::*over)(QObject *, QObject *, int, int, bool &),
                       void (Page::*drop)(QObject *, QObject *, int, int))
    {
        new ListDragReorder(
            list,
            [page, over](QObject *Sender, QObject *Source, int X, int Y, bool &Accept) {
                (page->*over)(Sender, Source, X, Y, Accept);
            },
            [page, drop](QObject *Sender, QObject *Source, int X, int Y) {
                (page->*drop)(Sender, Source, X, Y);
            });
    }

    // The drop: the selected row of list and the record at the same index of
    // records move to the row under (X, Y). Nothing when either is no row.
    static void moveSelected(QListWidget *list, TWQList *records, int X, int Y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget *m_list;
    DragOver m_over;
    DragDrop m_drop;
};
