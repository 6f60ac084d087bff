/*
 * Drives the document window inside a shown frame whose prompts are recorded. It covers save and
 * save-as, the changed-document close prompt with its three outcomes, reopening a written file,
 * and a query run that fails. ShownFrame supplies the frame, queues of scripted answers for save
 * dialogs and yes/no questions, and lists of the save requests, questions and errors it saw. Each
 * test queues answers before the action that consumes them and then compares the recorded counts;
 * an empty save queue acts as a cancelled dialog.
 */
#include "AppTestSupport.h"
#include "ui/DataGrid.h"
#include "ui/DataSetModel.h"

#include <QApplication>

// The document window: saving, the close prompt, and its query's runs.
class TFormChildTest : public QObject {
    Q_OBJECT

private slots:
    void saveAsksForANameOnlyWhenNeeded()
    {
        ShownFrame shown;
        QTemporaryDir dir;
        TFormChild *document = shown.newDocumentFrom(demoQueryFile());
        QCOMPARE(document->windowTitle(), QStringLiteral("Query"));
        QVERIFY(document->Query->WQFields()->Count() > 0);
        QVERIFY(document->Query->Active());
        QVERIFY(document->DBGrid1->dataModel()->rowCount() > 0);

        // Save as, cancelled: nothing changes.
        QVERIFY(!document->SaveDocument(true));
        QVERIFY(!document->Saved());

        const QString first = dir.filePath(QStringLiteral("first.wqf"));
        shown.prompts.saveAnswers << first;
        shown.frame.MenuSaveClick();
        // The count is two: the cancelled save-as above, plus the dialog that an unnamed document
        // needs for a plain save.
        QCOMPARE(shown.prompts.saveRequests.size(), 2);
        const FileDialogRequest request = shown.prompts.saveRequests.last();
        // An unnamed document offers an empty file name in the dialog.
        QVERIFY(request.fileName.isEmpty());
        QCOMPARE(request.filter, QStringLiteral("Wren Query (*.wqf);;All File (*.*)"));
        QCOMPARE(request.defaultSuffix, QStringLiteral("wqf"));
        QVERIFY(document->Saved());
        QCOMPARE(document->windowTitle(), first);
        QVERIFY(QFile::exists(first));

        // Save of a named document asks nothing.
        document->MarkChanged();
        // A change puts an asterisk in front of the title, and a save removes it again.
        QCOMPARE(document->windowTitle(), "*" + first);
        shown.frame.MenuSaveClick();
        // The count stays at two because a document that already has a name is written without
        // asking.
        QCOMPARE(shown.prompts.saveRequests.size(), 2);
        QCOMPARE(document->windowTitle(), first);

        // Save as starts from the current name; cancelling keeps it.
        shown.frame.MenuSaveasClick();
        // Nothing is queued, so this save-as is cancelled after being offered the current name.
        QCOMPARE(shown.prompts.saveRequests.last().fileName, first);
        QCOMPARE(document->FileName(), first);

        const QString second = dir.filePath(QStringLiteral("second.wqf"));
        shown.prompts.saveAnswers << second;
        shown.frame.MenuSaveasClick();
        QCOMPARE(document->FileName(), second);
        QCOMPARE(document->windowTitle(), second);

        // What was written opens again.
        shown.open({second});
        QVERIFY2(shown.prompts.errors.isEmpty(), qPrintable(shown.prompts.errors.join('\n')));
        QCOMPARE(shown.frame.ActiveDocument()->windowTitle(), second);
        QVERIFY(shown.frame.ActiveDocument()->Query->Active());
    }

    void saveOfAnOpenedQueryKeepsItsDefinition()
    {
        ShownFrame shown;
        QTemporaryDir dir;
        shown.open({demoQueryFile()});
        TFormChild *opened = shown.frame.ActiveDocument();
        // The name has no suffix; reopening the copy yields a separate document with the same SQL
        // lines, and its fetched rows show that the query ran.
        const QString copy = dir.filePath(QStringLiteral("copy"));
        shown.prompts.saveAnswers << copy;
        QVERIFY(opened->SaveDocument(true));
        shown.open({copy});
        TFormChild *reopened = shown.frame.ActiveDocument();
        QVERIFY(reopened != opened);
        QCOMPARE(reopened->Query->SQL()->lines(), opened->Query->SQL()->lines());
        QCOMPARE(reopened->Query->FetchedRowCount() > 0, true);
    }

    void failedSaveKeepsTheDocumentChanged()
    {
        ShownFrame shown;
        TFormChild *document = shown.newDocument();
        // The folder does not exist, so writing the file fails.
        const QString unwritable = QStringLiteral("/nonexistent-folder/q.wqf");
        shown.prompts.saveAnswers << unwritable;
        shown.frame.MenuSave->trigger();
        QCOMPARE(shown.prompts.errors.size(), 1);
        QVERIFY(shown.prompts.errors[0].startsWith("Can't save file " + unwritable));
        QVERIFY(!document->Saved());
        QCOMPARE(document->windowTitle(), QStringLiteral("Query"));
        // The chosen path is kept as the file name even though writing failed, while the title and
        // Saved() still show an unsaved document.
        QCOMPARE(document->FileName(), unwritable);

        // Raised inside the close prompt, the error is shown and the close cancelled.
        shown.prompts.answers << true;
        // Yes saves to the remembered name without opening a dialog, so the save-request count
        // stays at one. The write fails again, a second error is recorded, and close returns
        // false.
        QVERIFY(!document->parentWidget()->close());
        QCOMPARE(shown.prompts.errors.size(), 2);
        QCOMPARE(shown.prompts.saveRequests.size(), 1);
    }

    void closePrompt_data()
    {
        QTest::addColumn<bool>("yes");
        // A row with saveAnswer empty queues nothing, so a Yes leads to a cancelled dialog.
        QTest::addColumn<QString>("saveAnswer"); // empty: the dialog is cancelled
        QTest::addColumn<bool>("closes");
        QTest::newRow("No") << false << QString() << true;
        QTest::newRow("Yes, save cancelled") << true << QString() << false;
        QTest::newRow("Yes, saved") << true << "saved.wqf" << true;
    }

    void closePrompt()
    {
        QFETCH(bool, yes);
        QFETCH(QString, saveAnswer);
        QFETCH(bool, closes);
        ShownFrame shown;
        QTemporaryDir dir;
        TFormChild *document = shown.newDocument();
        shown.prompts.answers << yes;
        if (!saveAnswer.isEmpty())
            shown.prompts.saveAnswers << dir.filePath(saveAnswer);
        QCOMPARE(document->parentWidget()->close(), closes);
        QCOMPARE(shown.prompts.questions, QStringList{closePromptText("Query")});
        QCOMPARE(shown.prompts.saveRequests.size(), yes ? 1 : 0);
        // The file exists only in the row where a name was given and the save went through.
        QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("saved.wqf"))), !saveAnswer.isEmpty());
    }

    void closePromptNamesTheFile()
    {
        ShownFrame shown;
        shown.open({demoQueryFile()});
        TFormChild *document = shown.frame.ActiveDocument();
        // An opened document that was never changed closes without any question.
        QVERIFY(document->parentWidget()->close()); // unchanged: no prompt
        QVERIFY(shown.prompts.questions.isEmpty());

        shown.open({demoQueryFile()});
        document = shown.frame.ActiveDocument();
        document->MarkChanged();
        // A second mark adds no second asterisk.
        document->MarkChanged();
        QCOMPARE(document->windowTitle(), "*" + demoQueryFile());
        QVERIFY(document->parentWidget()->close());
        QCOMPARE(shown.prompts.questions, QStringList{closePromptText(demoQueryFile())});
    }

    void failedRunLeavesTheQueryClosedAndTheCursorRestored()
    {
        ShownFrame shown;
        shown.open({demoQueryFile()});
        TFormChild *document = shown.frame.ActiveDocument();
        // An alias that does not exist makes RefreshQuery throw Error. The test then checks that
        // the query is inactive, the override cursor is removed, the grid is empty and Next is
        // disabled.
        document->Query->SQL()->Assign({QStringLiteral("SELECT * FROM ':NOSUCHALIAS:t'")});
        QVERIFY_THROWS_EXCEPTION(Error, document->RefreshQuery());
        QVERIFY(!document->Query->Active());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(document->DBGrid1->dataModel()->rowCount(), 0);
        QVERIFY(!shown.frame.SBNext->isEnabled());
    }
};

WREN_TEST_MAIN(TFormChildTest)
#include "TFormChildTest.moc"
