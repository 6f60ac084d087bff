#pragma once

#include <QWidget>

class QListWidget;
class QPushButton;
class TFormQuery;

// The "Groups" page of the query editor: the GROUP BY entries (WQGroups).
class GroupsPage : public QWidget {
    Q_OBJECT

public:
    explicit GroupsPage(TFormQuery &Form, QWidget *parent = nullptr);

    QListWidget *LBGroupsAll;
    QPushButton *BBGroupAdd;
    QPushButton *BBGroupRemove;
    QListWidget *LBGroup;

    // Appends the column selected in LBGroupsAll; the same column may be grouped twice.
    void BBGroupAddClick();
    void BBGroupRemoveClick();
    // Reordering the entries by drag (X, Y in the list's viewport).
    void LBGroupDragOver(QObject *Sender, QObject *Source, int X, int Y, bool &Accept);
    void LBGroupDragDrop(QObject *Sender, QObject *Source, int X, int Y);

private:
    TFormQuery &m_form;
};
