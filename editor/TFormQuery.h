#pragma once

#include <QDialog>
#include <QString>

class FieldsPage;
class GroupsPage;
class QPushButton;
class QTabWidget;
class SortsPage;
class TWrenQuery;
class TableLinksPage;
class TablesPage;
class WherePage;

// The query editor: a modal, tabbed dialog that edits a working copy of one
// query definition, WorkQuery. The opener copies a document's definition in
// before showing it and takes it back after OK (QueryEditorLauncher does both).
// The pages change WorkQuery's lists at once; the links stay in the link
// diagram and Duplicate in its check box until the dialog commits.
class TFormQuery : public QDialog {
    Q_OBJECT

public:
    // The notebook's pages, in their order.
    enum Page { PageTables, PageTableLinks, PageFields, PageWhere, PageGroups, PageSorts };

    explicit TFormQuery(QWidget *Owner = nullptr);
    ~TFormQuery() override;

    // The working definition; owned, alive as long as the dialog.
    TWrenQuery *WorkQuery;
    // The table being added, from the moment its source is known until it is added.
    QString FNewDatabaseName;
    QString FNewTableName;
    QString FNewAlias;
    // Whether the add-table dialog may offer the choice of database: false
    // once the query's first table lives in an Access database.
    bool FShowDatabase = true;

    QTabWidget *TNotebook;
    TablesPage *Tables;
    TableLinksPage *TableLinks;
    FieldsPage *Fields;
    WherePage *Where;
    GroupsPage *Groups;
    SortsPage *Sorts;
    QPushButton *BBViewData;
    QPushButton *BBViewSQL;
    QPushButton *BBOK;
    QPushButton *BBCancel;
    QPushButton *BBHelp;

    static QString PageName(int page);

    // Fills every page from WorkQuery; runs when the dialog is shown.
    void FormShow();
    void OpenAllTables();
    void FillLists();
    // The output column names into the Where, Groups and Sorts pages.
    void FillColumnLists();
    // Before the notebook shows page NewTab: the title follows the page, and
    // leaving the Fields page refreshes the column lists of the other pages.
    void TNotebookChange(int NewTab);
    // The check of OK, Brows Data and View SQL: at least one output column.
    // Then writes Duplicate and the links into WorkQuery.
    bool CommitDefinition();
    void StoreLinks();
    void BBViewDataClick();
    void BBViewSQLClick();
    void BBOKClick();
    void BBCancelClick();
    void BBHelpClick();
    void FreeOpenTables();
    // Each remove button of the Where, Groups and Sorts pages is enabled
    // exactly when its list has items.
    void UpdateRemoveButtons();

    void ShowWarning(const QString &Text);
    void ShowWarningFmt(const char *Format, const QString &Argument);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void layOutDiagram();

    // The page whose leaving the next page change handles.
    int m_shownPage = PageTables;
};
