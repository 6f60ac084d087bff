/*
 * Exercises the main frame's commands as a user reaches them. It checks which actions and buttons
 * are enabled with and without documents, then opening good and broken files, record navigation,
 * save-all, close-all, exit, the toolbar and status bar toggles, and the window menu and tiling.
 * ShownFrame gives each test a visible frame with recorded prompts, whose queued answers are
 * consumed in the order the frame asks its questions. The helpers collect the document-only
 * commands and the states of the four record buttons, so a single comparison covers all of them.
 */
#include "AppTestSupport.h"
#include "db/TDataSet.h"
#include "dialogs/TFormWQViewText.h"
#include "ui/DataGrid.h"
#include "ui/DataSetModel.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolButton>

// The frame's commands as the user meets them: enabled only with a document,
// passed on to the active document, in the orders the frame promises.
class TFormMainTest : public QObject {
    Q_OBJECT

    static QList<QAction *> documentCommands(const TFormMain &f)
    {
        // These are the actions that need an open document; verifyDocumentCommands expects every
        // one of them to share the same enabled state.
        return {f.MenuClose,   f.MenuCloseAll,    f.MenuSave,         f.MenuSaveas,
                f.MenuSaveall, f.MenuTileH,       f.MenuTileV,        f.MenuCascade,
                f.MenuArrange, f.MenuMinimizeAll, f.MenuQueryditor,   f.MenuSQLCommand,
                f.MenuTables,  f.MenuTableLinks,  f.MenuSelectFields, f.MenuCriteria,
                f.MenuGroup,   f.MenuSort};
    }
    static QList<QWidget *> documentButtons(const TFormMain &f)
    {
        return {f.SBSave, f.SBQueryditor, f.SBSQL};
    }
    // First, Previous, Next, Last (each button shares its menu item's action).
    static QList<bool> recordCommands(const TFormMain &f)
    {
        // The order is fixed as First, Previous, Next, Last, because the tests compare this list
        // with QList<bool> literals.
        return {f.SBFirst->isEnabled(), f.SBPrevious->isEnabled(), f.SBNext->isEnabled(),
                f.SBLast->isEnabled()};
    }
    static void verifyDocumentCommands(const TFormMain &f, bool enabled)
    {
        // The failure message names the action whose state is wrong.
        for (QAction *command : documentCommands(f))
            QVERIFY2(command->isEnabled() == enabled, qPrintable(command->text()));
        for (QWidget *button : documentButtons(f))
            QCOMPARE(button->isEnabled(), enabled);
    }

private slots:
    void documentCommandsNeedADocument()
    {
        ShownFrame shown;
        TFormMain &f = shown.frame;
        QCOMPARE(f.windowTitle(), QStringLiteral("Wren Query Editor"));
        verifyDocumentCommands(f, false);
        QCOMPARE(recordCommands(f), (QList<bool>{false, false, false, false}));
        // These stay enabled whether or not a document is open.
        for (QAction *always :
             {f.MenuNew, f.MenuOpen, f.MenuExit, f.MenuToolbar, f.MenuStatusBar, f.About1})
            QVERIFY(always->isEnabled());
        // The help items stay disabled even in a shown frame.
        QVERIFY(!f.Contents1->isEnabled());
        QVERIFY(!f.KeywordSearch1->isEnabled());

        // Without a document the handlers do nothing, even when called.
        f.MenuCloseClick();
        f.MenuSaveClick();
        f.MenuSaveasClick();
        f.MenuSaveallClick();
        f.MenuSQLCommandClick();
        f.MenuFirstClick();
        f.MenuNextClick();
        f.MenuLastClick();
        f.MenuPreviousClick();
        QVERIFY(shown.prompts.saveRequests.isEmpty());
        QVERIFY(shown.prompts.errors.isEmpty());

        TFormChild *first = shown.newDocument();
        verifyDocumentCommands(f, true);
        TFormChild *second = shown.newDocument();
        verifyDocumentCommands(f, true);

        // The first No answers the close prompt of the first document. The second No is used
        // later, when MenuCloseClick closes the second document.
        shown.prompts.answers << false << false; // No: close without saving
        first->parentWidget()->close();
        // Documents() is read only after settle, as after every close in these tests.
        ShownFrame::settle();
        QCOMPARE(f.Documents(), QList<TFormChild *>{second});
        verifyDocumentCommands(f, true);
        f.MenuCloseClick();
        ShownFrame::settle();
        QVERIFY(f.Documents().isEmpty());
        verifyDocumentCommands(f, false);
        // Both questions name "Query", the title of an unnamed document.
        QCOMPARE(shown.prompts.questions,
                 (QStringList{closePromptText("Query"), closePromptText("Query")}));
    }

    void open_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: no file at all
        QTest::addColumn<QString>("message");    // empty: opens
        QFile demo(demoQueryFile());
        QVERIFY(demo.open(QIODevice::ReadOnly));
        const QByteArray good = demo.readAll();
        QTest::newRow("good") << good << QString();
        // The rows show that the first four bytes are read as the version number. Text that is not
        // an integer fails with those bytes quoted, zero gives the invalid-file message, and a
        // higher number gives Incorrect Version. The first 12 bytes of a good file pass the
        // version check but stop with a read error.
        QTest::newRow("version 0")
            << QByteArray("00.0\x01") << "This is not a valid Wren Query file.";
        QTest::newRow("no version number")
            << QByteArray("PK\x03\x04") << "'PK\x03\x04' is not a valid integer value";
        QTest::newRow("newer version") << QByteArray("02.0\x01") << "Incorrect Version";
        QTest::newRow("cut short") << good.left(12) << "Stream read error";
        // The message contains %1, which the comparison replaces with the path.
        QTest::newRow("missing") << QByteArray() << "Can't open file %1.";
    }

    void open()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("query.wqf"));
        if (!content.isNull())
            writeFile(path, content);
        ShownFrame shown;
        shown.open({path});

        // A failed open still leaves one document, which stays untitled, unsaved and empty.
        QCOMPARE(shown.frame.Documents().size(), 1);
        TFormChild *document = shown.frame.ActiveDocument();
        QVERIFY(document);
        verifyDocumentCommands(shown.frame, true);
        if (message.isEmpty()) {
            QVERIFY2(shown.prompts.errors.isEmpty(), qPrintable(shown.prompts.errors.join('\n')));
            QCOMPARE(document->windowTitle(), path);
            QCOMPARE(document->FileName(), path);
            QVERIFY(document->Saved());
            QVERIFY(document->Query->Active());
            QVERIFY(document->DBGrid1->dataModel()->rowCount() > 1);
            // After opening, the cursor sits on the first row, so First and Previous are off. Next
            // and Last are on, because there is more than one row.
            QCOMPARE(recordCommands(shown.frame), (QList<bool>{false, false, true, true}));
        } else {
            QCOMPARE(shown.prompts.errors,
                     QStringList{message.contains("%1") ? message.arg(path) : message});
            QCOMPARE(document->windowTitle(), QStringLiteral("Query"));
            QVERIFY(document->FileName().isEmpty());
            QVERIFY(!document->Saved());
            QCOMPARE(document->DBGrid1->dataModel()->rowCount(), 0);
        }
    }

    void openMakesOneDocumentPerFileAndCancelMakesNone()
    {
        ShownFrame shown;
        // An empty list stands for a cancelled open dialog: one request is recorded and no
        // document is made.
        shown.open({});
        QVERIFY(shown.frame.Documents().isEmpty());
        QCOMPARE(shown.prompts.openRequests.size(), 1);
        QCOMPARE(shown.prompts.openRequests[0].filter,
                 QStringLiteral("Wren Query (*.wqf);;All File (*.*)"));
        QCOMPARE(shown.prompts.openRequests[0].defaultSuffix, QStringLiteral("wqf"));

        const QString missing = QStringLiteral("/nonexistent/lost.wqf");
        // Each listed file gets its own document, including the duplicate. The missing file
        // becomes an untitled empty document with one error, and the document opened last is the
        // active one.
        shown.open({demoQueryFile(), missing, demoQueryFile()});
        const QList<TFormChild *> documents = shown.frame.Documents();
        QCOMPARE(documents.size(), 3);
        QCOMPARE(documents[0]->FileName(), demoQueryFile());
        QVERIFY(documents[1]->FileName().isEmpty());
        QCOMPARE(documents[2]->FileName(), demoQueryFile());
        QCOMPARE(shown.prompts.errors.size(), 1);
        QCOMPARE(shown.frame.ActiveDocument(), documents[2]);
    }

    void sqlCommandShowsTheSelectOfTheDefinition()
    {
        ShownFrame shown;
        shown.open({demoQueryFile()});
        QString shownText;
        // The hook reads the text shown in the viewer and then rejects the dialog.
        Prompts::hooks().execDialog = [&](QDialog *dialog) {
            shownText = static_cast<TFormWQViewText *>(dialog)->Memo()->toPlainText();
            return int(QDialog::Rejected);
        };
        shown.frame.MenuSQLCommandClick();
        QVERIFY(shownText.startsWith(QStringLiteral("SELECT")));
        // The shown text is the query's SQL lines joined with newlines.
        QCOMPARE(shownText, shown.frame.ActiveDocument()->Query->SQL()->lines().join('\n'));
    }

    void recordCommandsMoveTheCursorAndFollowIt()
    {
        ShownFrame shown;
        // Two copies of the same file are opened; the second is the active document.
        shown.open({demoQueryFile(), demoQueryFile()});
        TFormMain &f = shown.frame;
        TFormChild *second = f.ActiveDocument();
        TDataSet *query = second->Query;

        f.MenuNextClick();
        // RecNo counts from 1 while grid rows count from 0, so record 2 is row 1.
        QCOMPARE(query->RecNo(), 2);
        QCOMPARE(second->DBGrid1->currentIndex().row(), 1);
        QCOMPARE(recordCommands(f), (QList<bool>{true, true, true, true}));
        f.MenuLastClick();
        QCOMPARE(query->RecNo(), query->FetchedRowCount());
        QCOMPARE(second->DBGrid1->currentIndex().row(), query->FetchedRowCount() - 1);
        // On the last record, Next and Last are off and First and Previous are on.
        QCOMPARE(recordCommands(f), (QList<bool>{true, true, false, false}));
        f.MenuFirstClick();
        QCOMPARE(query->RecNo(), 1);
        QCOMPARE(recordCommands(f), (QList<bool>{false, false, true, true}));
        f.MenuPreviousClick();
        // Previous on the first record stays at 1.
        QCOMPARE(query->RecNo(), 1);

        // Activation shows the activated document's position.
        f.MenuLastClick();
        TFormChild *first = f.Documents().constFirst();
        // Activating a window reloads the buttons from that document's own position: the first
        // document is still on its first row, the second on its last.
        f.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(first->parentWidget()));
        QCOMPARE(recordCommands(f), (QList<bool>{false, false, true, true}));
        f.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(second->parentWidget()));
        QCOMPARE(recordCommands(f), (QList<bool>{true, true, false, false}));

        // A result without rows disables all four.
        QStringList none = first->Query->SQL()->lines();
        none << QStringLiteral("LIMIT 0");
        first->Query->SQL()->Assign(none);
        first->RefreshQuery();
        f.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(first->parentWidget()));
        QVERIFY(first->Query->Active());
        QCOMPARE(recordCommands(f), (QList<bool>{false, false, false, false}));
    }

    void saveAllStopsAtTheFirstCancelledDocument()
    {
        ShownFrame shown;
        QTemporaryDir dir;
        const QList<TFormChild *> documents{shown.newDocument(), shown.newDocument(),
                                            shown.newDocument()};
        const QString third = dir.filePath(QStringLiteral("third.wqf"));
        // Save-all goes from the last document to the first. The third gets a path, the second
        // gets an empty answer, which cancels the dialog and stops the run, so the first is never
        // asked and two requests are recorded.
        shown.prompts.saveAnswers << third << QString();
        shown.frame.MenuSaveallClick();
        QCOMPARE(shown.prompts.saveRequests.size(), 2);
        QVERIFY(documents[2]->Saved());
        QVERIFY(QFile::exists(third));
        QVERIFY(!documents[1]->Saved());
        QVERIFY(!documents[0]->Saved());

        // Named documents are written again without a question.
        documents[2]->MarkChanged();
        // On this run the third document is named, so it is written without a dialog. The second
        // is asked again and cancels, which adds only one request.
        shown.prompts.saveAnswers << QString();
        shown.frame.MenuSaveallClick();
        QCOMPARE(shown.prompts.saveRequests.size(), 3);
        QVERIFY(documents[2]->Saved());
        QCOMPARE(documents[2]->windowTitle(), third);
    }

    void closeAllClosesEveryDocumentThatAgrees()
    {
        ShownFrame shown;
        const QList<TFormChild *> documents{shown.newDocument(), shown.newDocument(),
                                            shown.newDocument()};
        // Asked from the last to the first: No, Yes with the dialog cancelled, No.
        shown.prompts.answers << false << true << false;
        // The Yes for the middle document opens a save dialog. With nothing queued the dialog is
        // cancelled, so only that document stays open and one save request is recorded.
        shown.frame.MenuCloseAllClick();
        ShownFrame::settle();
        QCOMPARE(shown.frame.Documents(), QList<TFormChild *>{documents[1]});
        QCOMPARE(shown.prompts.questions.size(), 3);
        QCOMPARE(shown.prompts.saveRequests.size(), 1);
    }

    void exitAsksEachChangedDocumentInTurn()
    {
        ShownFrame shown;
        shown.newDocument();
        shown.newDocument();
        // Exit asks the first changed document, which answers Yes and then cancels the save
        // dialog. The exit stops there and the frame stays visible.
        shown.prompts.answers << true; // Yes, then the save dialog is cancelled
        shown.frame.MenuExitClick();
        QVERIFY(shown.frame.isVisible());
        QCOMPARE(shown.prompts.questions.size(), 1);

        // Two No answers let both documents close, so the frame hides and the total reaches three
        // questions.
        shown.prompts.answers << false << false;
        shown.frame.MenuExitClick();
        QVERIFY(!shown.frame.isVisible());
        QCOMPARE(shown.prompts.questions.size(), 3);
    }

    void toolBarAndStatusBarToggle()
    {
        ShownFrame shown;
        TFormMain &f = shown.frame;
        // Each entry pairs a menu item with its bar and the handler that toggles both.
        const QList<std::tuple<QAction *, QWidget *, void (TFormMain::*)()>> toggles{
            {f.MenuToolbar, f.PToolBar, &TFormMain::MenuToolbarClick},
            {f.MenuStatusBar, f.PStatusBar, &TFormMain::MenuStatusBarClick}};
        for (const auto &[item, bar, click] : toggles) {
            QVERIFY(item->isChecked() && bar->isVisible());
            (f.*click)();
            QVERIFY(!item->isChecked() && !bar->isVisible());
            (f.*click)();
            QVERIFY(item->isChecked() && bar->isVisible());
        }
    }

    void windowCommands()
    {
        ShownFrame shown;
        TFormMain &f = shown.frame;
        shown.newDocument();
        shown.open({demoQueryFile()});
        const QList<QMdiSubWindow *> windows = f.MdiArea->subWindowList(QMdiArea::CreationOrder);
        const QSize area = f.MdiArea->viewport()->size();

        f.MenuTileHClick();
        // Tiling horizontally stacks the windows in rows of equal height: for a viewport 600 high,
        // the first window covers rows 0 to 299 and the second starts at 300.
        QCOMPARE(windows[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
        QCOMPARE(windows[1]->geometry().top(), area.height() / 2);
        f.MenuTileVClick();
        // Tiling vertically puts the windows side by side in two halves of the width.
        QCOMPARE(windows[0]->geometry(), QRect(0, 0, area.width() / 2, area.height()));
        QCOMPARE(windows[1]->geometry().left(), area.width() / 2);

        // aboutToShow is emitted by hand so the menu rebuilds its list of windows.
        emit f.MenuWindow->aboutToShow();
        QStringList items;
        for (QAction *action : f.MenuWindow->actions())
            if (!action->isSeparator())
                items << action->text();
        // The last two items are numbered in creation order and carry the window titles; the last
        // one, the active document, is checked.
        QCOMPARE(items.mid(items.size() - 2),
                 (QStringList{QStringLiteral("&1 Query"), "&2 " + demoQueryFile()}));
        QVERIFY(f.MenuWindow->actions().constLast()->isChecked());

        f.MenuMinimizeAllClick();
        QVERIFY(windows[0]->isMinimized() && windows[1]->isMinimized());
        f.MenuArrangeClick();
        // QRect's bottom is top plus height minus one, so a minimised window lying on the
        // viewport's lower edge has bottom area.height() - 1. The second icon starts on the next
        // pixel after the first.
        QCOMPARE(windows[0]->geometry().bottom(), area.height() - 1);
        QCOMPARE(windows[1]->geometry().left(), windows[0]->geometry().right() + 1);
    }
};

WREN_TEST_MAIN(TFormMainTest)
#include "TFormMainTest.moc"
