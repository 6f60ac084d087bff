#pragma once

#include "ui/Prompts.h"

#include <QWidget>

class QCheckBox;
class QListWidget;
class QPushButton;
class TFormQuery;
struct TWQOpenTableRec;

// The "Tables" page of the query editor: adds tables to the working query
// (through the add-table dialog or as a file), opens each once to learn its
// field names, shows it in the All Fields tree and the link diagram, and
// removes a table with everything that names it. "Remove Duplicate Records"
// stands for the query's Duplicate flag.
class TablesPage : public QWidget {
    Q_OBJECT

public:
    explicit TablesPage(TFormQuery &Form, QWidget *parent = nullptr);

    QListWidget *LBTable;
    QPushButton *BBBDE;
    QPushButton *BBTable;
    QPushButton *BBRemoveTable;
    QCheckBox *CBRemove;
    // The file dialog of "With Database File".
    FileDialogRequest OpenDBDlg;

    void BBBDEClick();
    // OnAddTable of the add-table dialog (Sender): adds the table it describes.
    void AddTableFromDialog(QObject *Sender);
    void BBTableClick();
    // Adds the table held in the form's FNewDatabaseName, FNewTableName and FNewAlias.
    void AddNewTable();
    // Opens the table and keeps it with its field names (sorted, letter case
    // ignored) in OpenTables under Alias. Raises the database layer's error;
    // no entry is made then.
    void OpenTable(const QString &DatabaseName, const QString &TableName, bool ShowBusy,
                   const QString &Alias);
    // The opened table's node in the All Fields tree and its window in the
    // diagram; nothing for a table that failed to open.
    void ShowTable(const QString &Alias);
    void BBRemoveTableClick();
    void DropTable(const QString &Alias);
    // Deletes the table's records and, for each of its output columns, the
    // column with its first group, sort and criterion.
    void DeleteTableEntries(const QString &Alias);

    // Frees the dataset and the field names that an OpenTables entry owns.
    static void ReleaseOpenTable(TWQOpenTableRec &Rec);

private:
    TFormQuery &m_form;
};
