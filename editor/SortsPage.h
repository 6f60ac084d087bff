#pragma once

#include <QWidget>

class QListWidget;
class QPushButton;
class RadioGroup;
class TFormQuery;
struct TWQSortRec;

// The "Sorts" page of the query editor: the ORDER BY entries (WQSorts), each
// shown with its direction as "A - " or "D - " in front of its column.
class SortsPage : public QWidget {
    Q_OBJECT

public:
    explicit SortsPage(TFormQuery &Form, QWidget *parent = nullptr);

    QListWidget *LBSortAll;
    QPushButton *BBSortAdd;
    QPushButton *BBSortRemove;
    QListWidget *LBSort;
    RadioGroup *RGSort;

    // "A - " and the column for Direction 0, "D - " and the column for any other value.
    static QString SortCaption(const TWQSortRec &R);

    // Appends the column selected in LBSortAll, always ascending.
    void BBSortAddClick();
    void BBSortRemoveClick();
    // Shows the selected entry's direction in RGSort.
    void LBSortClick();
    // Gives the selected entry the direction chosen in RGSort.
    void RGSortClick();
    // Reordering the entries by drag (X, Y in the list's viewport).
    void LBSortDragOver(QObject *Sender, QObject *Source, int X, int Y, bool &Accept);
    void LBSortDragDrop(QObject *Sender, QObject *Source, int X, int Y);

private:
    TFormQuery &m_form;
};
