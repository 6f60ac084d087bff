#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Picks tables for a query from the session's databases (aliases) or as a
// file on disk. Each chosen table is handed to the opener through OnAddTable
// while the dialog stays open, so several tables can be added in one visit;
// DatabaseName, TableName and Alias describe the table during that call.
class TFormWQAddTable : public QDialog {
    Q_OBJECT

public:
    explicit TFormWQAddTable(QWidget *Owner = nullptr);

    // The database selection at the last Close of any such dialog; the next
    // dialog starts there. 0 at program start, -1 after a Close with none.
    static int LastDatabaseIndex;

    QString DatabaseName; // an alias name, or a folder ending in its separator
    QString TableName;    // as the database lists it, or a file name with its extension
    QString Alias;        // the table's name in the query
    // Called with the dialog as Sender for each table chosen; unset: Add closes with OK.
    std::function<void(QObject *Sender)> OnAddTable;
    // Whether the database can be chosen. Cleared for good once a table of an
    // Access database was added, because such a query stays within that database.
    bool ShowDatabase = true;

    QLabel *LDB;
    QComboBox *CBDatabase;
    QLabel *Label2;
    QListWidget *LBTable;
    QLabel *Label3;
    QLineEdit *EAlias;
    QPushButton *BBAdd;
    QPushButton *BBClose;
    QPushButton *BBHelp;
    QPushButton *BBDataBaseFile;
    QPushButton *BBBrow;

    // The session's alias names; position i belongs to item i of CBDatabase.
    const QStringList &AliasNames() const { return FAliasNames; }

    void FillDatabaseList(QStringList &Items);
    QString GetSelectedDatabase() const;
    void FillTableList(QStringList &List, const QString &Database);
    void FormShow();
    void CBDatabaseChange();
    void LBTableClick();
    void LBTableDblClick();
    void BBAddClick();
    void BBDataBaseFileClick();
    void BBBrowClick();
    void BBCloseClick();
    void BBHelpClick();

    // The alias proposed for a listed table: ORDERS.DB gives ORDERS, my.table.x gives mytablex.
    static QString ProposedAlias(const QString &TableRow);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setDatabaseBoxVisible(bool visible);
    void setAliasText(const QString &text);
    QString selectedTable() const;

    QStringList FAliasNames;
};
