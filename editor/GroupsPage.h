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

private:
    TFormQuery &m_form;
};
