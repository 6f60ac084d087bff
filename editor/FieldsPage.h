#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class TFormQuery;

// The "Fields" page of the query editor: the output columns (WQFields). The
// All Fields tree holds one top-level node per opened table, its alias, with
// one child per field name.
class FieldsPage : public QWidget {
    Q_OBJECT

public:
    explicit FieldsPage(TFormQuery &Form, QWidget *parent = nullptr);

    QLabel *Label5;
    QTreeWidget *FieldAllField;
    QPushButton *BBFieldsAdd;
    QPushButton *BBFieldsRemove;
    QPushButton *BBAddShowTable;
    QPushButton *BBAddFields;
    QPushButton *BBRemoveShowAll;
    QLabel *Label7;
    QLabel *Label8;
    QLabel *Label9;
    QComboBox *CBFunction;
    QLineEdit *ESelectField;
    QLineEdit *EColumnName;
    QListWidget *ListBoxSelect;

    // Both remove buttons are enabled exactly when there is a column to remove.
    void UpdateFieldButtons();

    // The tree's nodes of one table: added after the last table node, removed
    // with their field nodes (the first table node of that text only).
    void AddTableNode(const QString &Alias, const QStringList &FieldNames);
    void RemoveTableNode(const QString &Alias);

private:
    TFormQuery &m_form;
};
