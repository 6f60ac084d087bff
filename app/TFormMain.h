#pragma once

#include <QList>
#include <QMainWindow>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QToolButton;
class TDataSet;
class TFormChild;

// The program's title, also the frame's caption.
extern const QString ApplicationTitle;

// The frame: a multiple-document window with the main menu, the tool bar and
// the status bar (which shows the menu hints). It keeps the commands that
// need a document enabled only while one exists and passes each command on to
// the active document, the query editor, the SQL viewer or the About box.
// Documents are ordered by creation; "position" below means that order.
class TFormMain : public QMainWindow {
    Q_OBJECT

public:
    // The posted event that removes the splash once the frame is on screen.
    static constexpr int WM_CLOSESPLASH = 1124;

    explicit TFormMain(QWidget *parent = nullptr);
    ~TFormMain() override;

    QList<TFormChild *> Documents() const;
    // The document the commands act on, or null.
    TFormChild *ActiveDocument() const;
    // Puts a document into the frame, filling its free area, and activates it.
    void AddDocument(TFormChild *document);

    void EnableDocumentCommands(bool value);
    // The record commands' state, as the active document sets it.
    void SetRecordCommands(bool canGoBack, bool canGoForward);

    // The query editor on a new query / on the active document at a page
    // (0 Tables, 1 Table Links, 2 Fields, 3 Where, 4 Groups, 5 Sorts).
    void NewQuery();
    void OpenEditor(int page);

    void FormCreate();
    void FormShow();
    void WMCloseSplash();
    void FormCloseQuery(bool &canClose);

    void MenuNewClick();
    void MenuOpenClick();
    void MenuCloseClick();
    void MenuCloseAllClick();
    void MenuSaveClick();
    void MenuSaveasClick();
    void MenuSaveallClick();
    void MenuExitClick();
    void MenuQueryditorClick();
    void MenuSQLCommandClick();
    void MenuToolbarClick();
    void MenuStatusBarClick();
    void MenuFirstClick();
    void MenuPreviousClick();
    void MenuNextClick();
    void MenuLastClick();
    void MenuTileHClick();
    void MenuTileVClick();
    void MenuCascadeClick();
    void MenuArrangeClick();
    void MenuMinimizeAllClick();
    void About1Click();

    QMdiArea *MdiArea;
    QWidget *PToolBar;
    QStatusBar *PStatusBar;

    QMenu *MenuWindow;
    QAction *MenuNew, *MenuOpen, *MenuClose, *MenuCloseAll, *MenuSave, *MenuSaveas, *MenuSaveall,
        *MenuExit;
    QAction *MenuQueryditor, *MenuSQLCommand, *MenuToolbar, *MenuStatusBar;
    QAction *MenuTables, *MenuTableLinks, *MenuSelectFields, *MenuCriteria, *MenuGroup, *MenuSort;
    QAction *MenuFirst, *MenuPrevious, *MenuNext, *MenuLast;
    QAction *MenuTileH, *MenuTileV, *MenuCascade, *MenuArrange, *MenuMinimizeAll;
    QAction *Contents1, *KeywordSearch1, *About1;

    QToolButton *SBNew, *SBOpen, *SBSave, *SBQueryditor, *SBSQL, *SBFirst, *SBPrevious, *SBNext,
        *SBLast;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus();
    void createToolBar();
    QToolButton *addToolButton(QAction *action, int left, int width, const QString &toolTip);
    void documentActivated(QMdiSubWindow *window);
    void documentDestroyed();
    void fillWindowList();
    void tile(Qt::Orientation orientation);
    // Moves the cursor of the active document's query.
    void moveCursor(void (TDataSet::*move)());

    QList<QAction *> m_documentCommands;
    QList<QAction *> m_windowList;
    bool m_shownOnce = false;
    bool m_destroying = false;
};
