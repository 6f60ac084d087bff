/*
 * Runs the multiple-document frame. It builds the menus and a hand-placed tool bar whose buttons
 * share the menu actions, then routes each command to the active document, the query editor
 * launcher, the SQL viewer or the About box. Commands that need a document are switched together
 * and are on only while one exists. Documents report showing, activation and cursor moves, and the
 * frame answers by enabling commands and setting the four record commands. On first show the frame
 * posts itself a private event, so the splash is deleted only once the event loop runs.
 */
#include "TFormMain.h"

#include "TFormAbout.h"
#include "TFormChild.h"
#include "dialogs/TFormWQViewText.h"
#include "editor/QueryEditorLauncher.h"
#include "model/TWrenQuery.h"
#include "ui/BusyCursor.h"
#include "ui/ConnectCommand.h"
#include "ui/ErrorReporting.h"
#include "ui/Prompts.h"

#include <QCloseEvent>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

const QString ApplicationTitle = QStringLiteral("Wren Query Editor");

namespace {

// A shortcut is set only for a real standard key, since UnknownKey means none. The hint becomes
// the status tip, which the main window's status bar shows while the item is hovered.
QAction *addItem(QMenu *menu, const QString &caption, const QString &hint = {},
                 QKeySequence::StandardKey shortcut = QKeySequence::UnknownKey)
{
    QAction *action = menu->addAction(caption);
    action->setStatusTip(hint);
    if (shortcut != QKeySequence::UnknownKey)
        action->setShortcut(shortcut);
    return action;
}

// Builds a resource path from the name, e.g. "view-sql" gives ":/wren/view-sql.png".
QIcon resourceIcon(const char *name)
{
    return QIcon(QStringLiteral(":/wren/%1.png").arg(QLatin1String(name)));
}

} // namespace

TFormMain::TFormMain(QWidget *parent) : QMainWindow(parent)
{
    // Placeholder only; FormCreate sets the real title at the end of construction.
    setWindowTitle(QStringLiteral("FormMain"));
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A plain fixed-height widget serves as the tool bar. createToolBar places its buttons by
    // pixel, and the document area fills the rest of the column below it.
    PToolBar = new QWidget(central);
    PToolBar->setFixedHeight(34);
    MdiArea = new QMdiArea(central);
    MdiArea->setBackground(QColor(0x80, 0x80, 0x80));
    layout->addWidget(PToolBar);
    layout->addWidget(MdiArea);
    setCentralWidget(central);
    PStatusBar = statusBar();
    PStatusBar->setFixedHeight(29);

    // Order matters: createToolBar gives icons to actions that createMenus made, and FormCreate
    // disables the list that createMenus fills.
    createMenus();
    createToolBar();
    // Activating a document window lets that document refresh the record commands for its own
    // cursor.
    connect(MdiArea, &QMdiArea::subWindowActivated, this, &TFormMain::documentActivated);
    FormCreate();
}

TFormMain::~TFormMain()
{
    // The documents die with the frame; they must not call back into it. Closed
    // windows waiting for deletion are no longer listed by the area, so look
    // for every child window.
    for (QMdiSubWindow *window : findChildren<QMdiSubWindow *>())
        disconnect(window, nullptr, this, nullptr);
}

void TFormMain::createMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    MenuNew =
        addItem(file, QStringLiteral("&New"), QStringLiteral(":Report Wizard"), QKeySequence::New);
    MenuOpen = addItem(file, QStringLiteral("&Open"), QStringLiteral(":Open Wren Report File"),
                       QKeySequence::Open);
    MenuClose = addItem(file, QStringLiteral("&Close"), QStringLiteral(":Close Active Window"),
                        QKeySequence::Close);
    MenuCloseAll = addItem(file, QStringLiteral("C&lose All"), QStringLiteral(":Close All Window"));
    file->addSeparator();
    MenuSave = addItem(file, QStringLiteral("&Save"), QStringLiteral(":Save report file"),
                       QKeySequence::Save);
    MenuSaveas = addItem(file, QStringLiteral("Save &as..."),
                         QStringLiteral(":Save and rename report file"), QKeySequence::SaveAs);
    MenuSaveall = addItem(file, QStringLiteral("Sa&ve all"), QStringLiteral(":Save all report"));
    file->addSeparator();
    MenuExit = addItem(file, QStringLiteral("E&xit"), QStringLiteral(":Quit Wren Report"),
                       QKeySequence::Quit);

    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    MenuQueryditor = addItem(view, QStringLiteral("&Query Editor"));
    MenuSQLCommand = addItem(view, QStringLiteral("&SQL Command"));
    view->addSeparator();
    MenuToolbar = addItem(view, QStringLiteral("&Tool Bar"), QStringLiteral(":Show/Hide ToolBar"));
    MenuStatusBar =
        addItem(view, QStringLiteral("&Status Bar"), QStringLiteral(":Show/Hide StatusBar"));
    // Both toggles start checked because the tool bar and the status bar start visible.
    for (QAction *toggle : {MenuToolbar, MenuStatusBar}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }

    QMenu *query = menuBar()->addMenu(QStringLiteral("&Query"));
    MenuTables = addItem(query, QStringLiteral("&Tables"));
    MenuTableLinks = addItem(query, QStringLiteral("Table &Links"));
    MenuSelectFields = addItem(query, QStringLiteral("Select &Fields"));
    MenuCriteria = addItem(query, QStringLiteral("&Where"));
    MenuGroup = addItem(query, QStringLiteral("&Group"));
    MenuSort = addItem(query, QStringLiteral("&Sort"));

    QMenu *records = menuBar()->addMenu(QStringLiteral("&Records"));
    MenuFirst = addItem(records, QStringLiteral("&First"));
    MenuPrevious = addItem(records, QStringLiteral("&Previous"));
    MenuNext = addItem(records, QStringLiteral("&Next"));
    MenuLast = addItem(records, QStringLiteral("&Last"));

    MenuWindow = menuBar()->addMenu(QStringLiteral("Window"));
    MenuTileH = addItem(MenuWindow, QStringLiteral("Tile &Horizontal"));
    MenuTileV = addItem(MenuWindow, QStringLiteral("Tile &Vertical"));
    MenuCascade = addItem(MenuWindow, QStringLiteral("&Cascade"));
    MenuArrange = addItem(MenuWindow, QStringLiteral("&Arrange Icons"));
    MenuWindow->addSeparator();
    MenuMinimizeAll = addItem(MenuWindow, QStringLiteral("&Minimize All"));
    connect(MenuWindow, &QMenu::aboutToShow, this, &TFormMain::fillWindowList);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    Contents1 = addItem(help, QStringLiteral("&Contents"));
    KeywordSearch1 = addItem(help, QStringLiteral("&Keyword Search"));
    // These two items have no handler and are not in m_documentCommands, so they stay disabled.
    Contents1->setEnabled(false);
    KeywordSearch1->setEnabled(false);
    help->addSeparator();
    About1 = addItem(help, QStringLiteral("&About"));

    connectCommand(MenuNew, &QAction::triggered, this, &TFormMain::MenuNewClick);
    connectCommand(MenuOpen, &QAction::triggered, this, &TFormMain::MenuOpenClick);
    connectCommand(MenuClose, &QAction::triggered, this, &TFormMain::MenuCloseClick);
    connectCommand(MenuCloseAll, &QAction::triggered, this, &TFormMain::MenuCloseAllClick);
    connectCommand(MenuSave, &QAction::triggered, this, &TFormMain::MenuSaveClick);
    connectCommand(MenuSaveas, &QAction::triggered, this, &TFormMain::MenuSaveasClick);
    connectCommand(MenuSaveall, &QAction::triggered, this, &TFormMain::MenuSaveallClick);
    connectCommand(MenuExit, &QAction::triggered, this, &TFormMain::MenuExitClick);
    connectCommand(MenuQueryditor, &QAction::triggered, this, &TFormMain::MenuQueryditorClick);
    connectCommand(MenuSQLCommand, &QAction::triggered, this, &TFormMain::MenuSQLCommandClick);
    connectCommand(MenuToolbar, &QAction::triggered, this, &TFormMain::MenuToolbarClick);
    connectCommand(MenuStatusBar, &QAction::triggered, this, &TFormMain::MenuStatusBarClick);
    const QList<QAction *> pages{MenuTables,   MenuTableLinks, MenuSelectFields,
                                 MenuCriteria, MenuGroup,      MenuSort};
    // The page index is the action's position in this list, so the order must match the editor's
    // page numbers. For example, MenuCriteria sits at index 3, the Where page.
    for (int page = 0; page < pages.size(); ++page)
        connect(pages[page], &QAction::triggered, this,
                [this, page] { runCommand([&] { OpenEditor(page); }, this); });
    connectCommand(MenuFirst, &QAction::triggered, this, &TFormMain::MenuFirstClick);
    connectCommand(MenuPrevious, &QAction::triggered, this, &TFormMain::MenuPreviousClick);
    connectCommand(MenuNext, &QAction::triggered, this, &TFormMain::MenuNextClick);
    connectCommand(MenuLast, &QAction::triggered, this, &TFormMain::MenuLastClick);
    connectCommand(MenuTileH, &QAction::triggered, this, &TFormMain::MenuTileHClick);
    connectCommand(MenuTileV, &QAction::triggered, this, &TFormMain::MenuTileVClick);
    connectCommand(MenuCascade, &QAction::triggered, this, &TFormMain::MenuCascadeClick);
    connectCommand(MenuArrange, &QAction::triggered, this, &TFormMain::MenuArrangeClick);
    connectCommand(MenuMinimizeAll, &QAction::triggered, this, &TFormMain::MenuMinimizeAllClick);
    connectCommand(About1, &QAction::triggered, this, &TFormMain::About1Click);

    // Every action that needs a document, switched together by EnableDocumentCommands. New, Open,
    // Exit, the two bar toggles and the Help items stay out, so they work with no document open.
    m_documentCommands = {MenuClose,   MenuCloseAll,    MenuSave,         MenuSaveas,
                          MenuSaveall, MenuTileH,       MenuTileV,        MenuCascade,
                          MenuArrange, MenuMinimizeAll, MenuQueryditor,   MenuSQLCommand,
                          MenuFirst,   MenuNext,        MenuPrevious,     MenuLast,
                          MenuTables,  MenuTableLinks,  MenuSelectFields, MenuCriteria,
                          MenuGroup,   MenuSort};
}

// setDefaultAction ties the button to the action's icon, enabled state and trigger, so disabling a
// menu item also disables its button.
QToolButton *TFormMain::addToolButton(QAction *action, int left, int width, const QString &toolTip)
{
    auto *button = new QToolButton(PToolBar);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Top fixed at 7 inside the 34-pixel bar; the caller supplies left and width, e.g. a button at
    // 4 with width 23 means the next starts at 27.
    button->setGeometry(left, 7, width, 23);
    // Menu items and buttons share one action; the tooltip is the button's text.
    action->setToolTip(toolTip);
    return button;
}

void TFormMain::createToolBar()
{
    auto *bevelLine = new QFrame(PToolBar);
    bevelLine->setFrameShape(QFrame::HLine);
    bevelLine->setFrameShadow(QFrame::Sunken);
    // A fixed 4096-pixel line covers the bar's width without following resizes; the parent widget
    // clips what lies past its edge.
    bevelLine->setGeometry(0, 0, 4096, 2);

    MenuNew->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    MenuOpen->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    MenuSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    MenuQueryditor->setIcon(resourceIcon("query-editor"));
    MenuSQLCommand->setIcon(resourceIcon("view-sql"));
    MenuFirst->setIcon(resourceIcon("record-first"));
    MenuPrevious->setIcon(resourceIcon("record-previous"));
    MenuNext->setIcon(resourceIcon("record-next"));
    MenuLast->setIcon(resourceIcon("record-last"));

    // Gaps between the left positions group the buttons: file commands span 4 to 73, editor
    // commands 82 to 128, and record commands 134 to 227.
    SBNew = addToolButton(MenuNew, 4, 23, QStringLiteral("New Report"));
    SBOpen = addToolButton(MenuOpen, 27, 23, QStringLiteral("Open File"));
    SBSave = addToolButton(MenuSave, 50, 23, QStringLiteral("Save To File"));
    SBQueryditor = addToolButton(MenuQueryditor, 82, 23, QStringLiteral("Query editor"));
    SBSQL = addToolButton(MenuSQLCommand, 105, 23, QStringLiteral("View SQL Command"));
    SBFirst = addToolButton(MenuFirst, 134, 23, QStringLiteral("Goto First Record"));
    SBPrevious = addToolButton(MenuPrevious, 157, 23, QStringLiteral("Previous Record"));
    SBNext = addToolButton(MenuNext, 180, 23, QStringLiteral("Next Record"));
    SBLast = addToolButton(MenuLast, 203, 24, QStringLiteral("Goto Last Record"));
}

void TFormMain::FormCreate()
{
    setWindowTitle(ApplicationTitle);
    // There is no document yet, so every document command starts disabled.
    EnableDocumentCommands(false);
}

void TFormMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // showEvent can arrive again when the window is shown anew; the flag limits FormShow to the
    // first time.
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void TFormMain::FormShow()
{
    // Posted rather than called: the event is handled only when the caller's event loop runs,
    // after StartProgram has returned. Until then the splash stays on screen. Qt takes ownership
    // of the heap-allocated event.
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(WM_CLOSESPLASH)));
}

bool TFormMain::event(QEvent *event)
{
    // The private event type is consumed here and never reaches the base class.
    if (event->type() == QEvent::Type(WM_CLOSESPLASH)) {
        WMCloseSplash();
        return true;
    }
    return QMainWindow::event(event);
}

void TFormMain::WMCloseSplash()
{
    // Null when the splash is already gone or was never set; the QPointer clears itself on
    // deletion, so a repeated event does nothing.
    if (!FormAbout)
        return;
    FormAbout->hide();
    // Deleting the dialog also turns FormAbout null through its QPointer.
    delete FormAbout.data();
}

QList<TFormChild *> TFormMain::Documents() const
{
    QList<TFormChild *> documents;
    // Creation order gives documents a stable position. Windows whose widget is not a TFormChild
    // are left out.
    for (QMdiSubWindow *window : MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *document = qobject_cast<TFormChild *>(window->widget()))
            documents.append(document);
    return documents;
}

TFormChild *TFormMain::ActiveDocument() const
{
    // currentSubWindow, not activeSubWindow: a modal dialog over the frame or
    // another application in front must not make the commands forget it.
    QMdiSubWindow *window = MdiArea->currentSubWindow();
    return window ? qobject_cast<TFormChild *>(window->widget()) : nullptr;
}

void TFormMain::AddDocument(TFormChild *document)
{
    // The area wraps the document in a new sub-window that becomes its parent. WA_DeleteOnClose
    // makes closing that window destroy the document with it.
    QMdiSubWindow *window = MdiArea->addSubWindow(document);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Lets the frame switch the document commands off after the last document is destroyed; the
    // destructor cuts this link so a dying frame gets no calls.
    connect(window, &QObject::destroyed, this, &TFormMain::documentDestroyed);
    // A new document fills the frame's free area without being maximized.
    window->setGeometry(QRect(QPoint(0, 0), MdiArea->viewport()->size()));
    window->show();
    // Activating the window emits subWindowActivated, so the new document sets the record commands
    // for its own cursor.
    MdiArea->setActiveSubWindow(window);
}

void TFormMain::documentActivated(QMdiSubWindow *window)
{
    // A null window means no document is active any more, and nothing is refreshed.
    if (auto *document = window ? qobject_cast<TFormChild *>(window->widget()) : nullptr)
        document->FormActivate();
}

void TFormMain::documentDestroyed()
{
    // Other documents may remain, so the commands go off only when the list is empty.
    if (Documents().isEmpty())
        EnableDocumentCommands(false);
}

void TFormMain::EnableDocumentCommands(bool value)
{
    // All document commands, the four record ones included, first take the same value; then the
    // active document narrows the record commands.
    for (QAction *command : std::as_const(m_documentCommands))
        command->setEnabled(value);
    // Within the enabled state the record commands follow the active query.
    if (TFormChild *document = value ? ActiveDocument() : nullptr)
        document->QueryAfterScroll();
}

void TFormMain::SetRecordCommands(bool canGoBack, bool canGoForward)
{
    // First and Previous follow "not at BOF", and Next and Last follow "not at EOF", matching the
    // order in which QueryAfterScroll passes them.
    MenuFirst->setEnabled(canGoBack);
    MenuPrevious->setEnabled(canGoBack);
    MenuNext->setEnabled(canGoForward);
    MenuLast->setEnabled(canGoForward);
}

void TFormMain::NewQuery()
{
    // The window shows before its query runs, so a statement the database
    // rejects leaves the new document open with the editor's definition.
    const bool created = QueryEditorLauncher::NewQuery(this, [this](TWrenQuery &work) {
        auto *document = new TFormChild(this);
        AddDocument(document);
        document->AssignQuery(&work);
    });
    if (created)
        EnableDocumentCommands(true);
}

void TFormMain::OpenEditor(int page)
{
    TFormChild *document = ActiveDocument();
    // With no active document the editor is not opened.
    if (!document)
        return;
    // The editor works on the document's own query at the given page. When the callback runs,
    // MarkChanged comes before the rerun, so the "*" caption stays even if the new definition
    // fails to run.
    QueryEditorLauncher::OpenEditor(this, *document->Query, page, [document](TWrenQuery &work) {
        document->MarkChanged();
        document->AssignQuery(&work);
    });
}

void TFormMain::MenuNewClick()
{
    NewQuery();
}

void TFormMain::MenuQueryditorClick()
{
    // Page 0 is the Tables page.
    OpenEditor(0);
}

void TFormMain::MenuOpenClick()
{
    const QStringList files = Prompts::getOpenFileNames(
        this, {QString(), QString(), TFormChild::FileFilter, QStringLiteral("wqf")});
    // One document per file; a file that fails to open leaves its empty
    // window, its message is shown, and the next file is opened all the same.
    for (const QString &file : files) {
        auto *document = new TFormChild(this);
        AddDocument(document);
        if (runCommand([&] { document->OpenDocument(file); }, this))
            EnableDocumentCommands(true);
    }
}

void TFormMain::MenuCloseClick()
{
    // Uses the current window, like ActiveDocument. Closing goes through the document's
    // closeEvent, which may ask to save and may refuse.
    if (QMdiSubWindow *window = MdiArea->currentSubWindow())
        window->close();
}

void TFormMain::MenuCloseAllClick()
{
    // Closes the newest first. Each close is separate, so a document that refuses stays open while
    // the others are still tried.
    const QList<QMdiSubWindow *> windows = MdiArea->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        (*it)->close();
}

void TFormMain::MenuSaveClick()
{
    // Save keeps the document's name and asks for one only when the document is untitled.
    if (TFormChild *document = ActiveDocument())
        document->SaveDocument(false);
}

void TFormMain::MenuSaveasClick()
{
    // Save as always asks for a name, with the current one offered.
    if (TFormChild *document = ActiveDocument())
        document->SaveDocument(true);
}

void TFormMain::MenuSaveallClick()
{
    // Saves the newest first. The first save that returns false, from a cancelled dialog or a
    // failed write, stops the documents that remain.
    const QList<TFormChild *> documents = Documents();
    for (auto it = documents.crbegin(); it != documents.crend(); ++it)
        if (!(*it)->SaveDocument(false))
            return;
}

void TFormMain::MenuExitClick()
{
    // Goes through closeEvent, so every changed document is asked about first.
    close();
}

void TFormMain::FormCloseQuery(bool &canClose)
{
    // Starts true, so an empty frame closes. Each document may clear it, and the first refusal
    // stops the loop, leaving later documents unasked.
    canClose = true;
    for (TFormChild *document : Documents()) {
        document->FormCloseQuery(canClose);
        if (!canClose)
            return;
    }
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    bool canClose = false;
    // If runCommand reports that the prompts did not finish, the frame stays open whatever
    // canClose holds.
    const bool finished = runCommand([&] { FormCloseQuery(canClose); }, this);
    event->setAccepted(finished && canClose);
}

void TFormMain::MenuSQLCommandClick()
{
    TFormChild *document = ActiveDocument();
    if (!document)
        return;
    // A local modal viewer, filled with the active query's SQL before it is shown.
    TFormWQViewText viewer;
    document->Query->WriteSQL(viewer.Lines());
    Prompts::execDialog(&viewer);
}

void TFormMain::MenuToolbarClick()
{
    // isHidden, not isVisible: the bar counts as shown even while the frame itself is hidden. The
    // check state is read from the widget rather than flipped, so it cannot drift from the bar.
    MenuToolbar->setChecked(PToolBar->isHidden());
    PToolBar->setVisible(MenuToolbar->isChecked());
}

void TFormMain::MenuStatusBarClick()
{
    MenuStatusBar->setChecked(PStatusBar->isHidden());
    PStatusBar->setVisible(MenuStatusBar->isChecked());
}

// Takes a member pointer so the four record commands share one body, e.g. Next passes
// &TDataSet::Next.
void TFormMain::moveCursor(void (TDataSet::*move)())
{
    TFormChild *document = ActiveDocument();
    if (!document)
        return;
    {
        // The inner scope restores the cursor before the record commands are refreshed.
        const BusyCursor busy;
        (document->Query->*move)();
    }
    // A move that only reaches the first or last row sends no scroll notice.
    document->QueryAfterScroll();
}

void TFormMain::MenuFirstClick()
{
    moveCursor(&TDataSet::First);
}

void TFormMain::MenuPreviousClick()
{
    moveCursor(&TDataSet::Prior);
}

void TFormMain::MenuNextClick()
{
    moveCursor(&TDataSet::Next);
}

void TFormMain::MenuLastClick()
{
    moveCursor(&TDataSet::Last);
}

void TFormMain::tile(Qt::Orientation orientation)
{
    QList<QMdiSubWindow *> windows;
    // Only windows that are neither minimized nor hidden share the area.
    for (QMdiSubWindow *window : MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (!window->isMinimized() && !window->isHidden())
            windows.append(window);
    const QSize area = MdiArea->viewport()->size();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow *window = windows[i];
        // A maximized window is restored first, so the new geometry applies to a normal window.
        if (window->isMaximized())
            window->showNormal();
        if (orientation == Qt::Horizontal) {
            // Edges come from i*height/count, so the strips cover the area exactly with no gaps.
            // For example, a height of 100 and 3 windows gives tops 0, 33 and 66, with heights 33,
            // 33 and 34.
            const int top = area.height() * i / count;
            window->setGeometry(0, top, area.width(), area.height() * (i + 1) / count - top);
        } else {
            // Same split along the width, e.g. a width of 250 and 2 windows gives lefts 0 and 125,
            // each 125 wide.
            const int left = area.width() * i / count;
            window->setGeometry(left, 0, area.width() * (i + 1) / count - left, area.height());
        }
    }
}

void TFormMain::MenuTileHClick()
{
    tile(Qt::Horizontal);
}

void TFormMain::MenuTileVClick()
{
    tile(Qt::Vertical);
}

void TFormMain::MenuCascadeClick()
{
    // Cascading is left to the area's own layout; only tiling and arranging are done by hand here.
    MdiArea->cascadeSubWindows();
}

void TFormMain::MenuArrangeClick()
{
    // Minimized documents in rows along the bottom edge, left to right.
    const QSize area = MdiArea->viewport()->size();
    int left = 0;
    int bottom = area.height();
    for (QMdiSubWindow *window : MdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized())
            continue;
        const QSize size = window->size();
        // A new row starts only when a window would cross the right edge and is not the first in
        // its row, so an over-wide window still gets a place. Rows rise by the height of the
        // window that opens them. For example, in a 300x200 area, two 160x30 windows go to (0,170)
        // and then (0,140).
        if (left > 0 && left + size.width() > area.width()) {
            left = 0;
            bottom -= size.height();
        }
        window->move(left, bottom - size.height());
        left += size.width();
    }
}

void TFormMain::MenuMinimizeAllClick()
{
    // Minimizes the newest first, in reverse creation order.
    const QList<QMdiSubWindow *> windows = MdiArea->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        (*it)->showMinimized();
}

void TFormMain::fillWindowList()
{
    // Removes the separator and entries from the last time the menu opened before rebuilding them;
    // the fixed items above are untouched.
    qDeleteAll(m_windowList);
    m_windowList.clear();
    const QList<QMdiSubWindow *> windows = MdiArea->subWindowList(QMdiArea::CreationOrder);
    // With no windows, neither a separator nor any entries are added.
    if (windows.isEmpty())
        return;
    m_windowList.append(MenuWindow->addSeparator());
    for (int i = 0; i < windows.size(); ++i) {
        // The QPointer makes an entry for a window that has since closed do nothing when chosen,
        // instead of activating it.
        QPointer<QMdiSubWindow> window = windows[i];
        // Numbers start at 1 and act as accelerators, e.g. the second window titled Query becomes
        // "&2 Query".
        QAction *item =
            MenuWindow->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(window->windowTitle()));
        item->setCheckable(true);
        // Only the current window's entry is checked.
        item->setChecked(window == MdiArea->currentSubWindow());
        connect(item, &QAction::triggered, this, [this, window] {
            if (window)
                MdiArea->setActiveSubWindow(window);
        });
        m_windowList.append(item);
    }
}

void TFormMain::About1Click()
{
    // The dialog lives on the stack while it runs modally. FormAbout points at it meanwhile, and
    // the QPointer turns null when the dialog goes out of scope on return.
    TFormAbout about(this);
    FormAbout = &about;
    Prompts::execDialog(&about);
}
