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
// one child per field name. A column is proposed from the selected field and
// the function, may be edited in the two edits, and is added under a name no
// other column has.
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

    void FieldAllFieldClick();
    void CBFunctionClick();
    // Proposes the expression and column name of the selected field node.
    void ComposeSelectField();
    // Alias.'Field', wrapped in FunctionName when it is one of the list's
    // functions; the column name is the function and the field name without
    // blanks, parentheses and points, made unique.
    void ComposeColumn(const QString &TableAlias, const QString &FieldName,
                       const QString &FunctionName, QString &Expression, QString &ColumnName);
    // Name, or Name followed by 1, 2, ...: the first that no column carries.
    void UniqueColumnName(QString &Name);
    // The selected field node's table and field; both empty unless a field node is selected.
    void SelectedField(QString &TableAlias, QString &FieldName) const;
    // The table of the selected node (a table node or a field node); empty when none.
    QString SelectedTable() const;

    void BBFieldsAddClick();
    void BBFieldsRemoveClick();
    void BBAddShowTableClick();
    void BBAddFieldsClick();
    // Every field of one opened table whose name no column carries yet.
    void AddAllTableFields(const QString &Alias);
    void BBRemoveShowAllClick();
    // Both remove buttons are enabled exactly when there is a column to remove.
    void UpdateFieldButtons();

    // Reordering the columns by drag (X, Y in the list's viewport).
    void ListBoxSelectDragOver(QObject *Sender, QObject *Source, int X, int Y, bool &Accept);
    void ListBoxSelectDragDrop(QObject *Sender, QObject *Source, int X, int Y);

    // The tree's nodes of one table: added after the last table node, removed
    // with their field nodes (the first table node of that text only).
    void AddTableNode(const QString &Alias, const QStringList &FieldNames);
    void RemoveTableNode(const QString &Alias);

private:
    // Appends a column to the list box and to WQFields.
    void appendColumn(const QString &Expression, const QString &ColumnName);

    TFormQuery &m_form;
};
