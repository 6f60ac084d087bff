#include "EditorTestSupport.h"
#include "core/Error.h"
#include "editor/QueryEditorLauncher.h"
#include "editor/TablesPage.h"
#include "tests/model/RecordBuilders.h"
#include "tests/ui/PromptRecorder.h"
#include "tests/ui/WrenTestMain.h"

#include <QCheckBox>
#include <QPointer>
#include <QTabWidget>

// A document as the frame hands it to the launcher: a query, a window whose
// caption carries the file name, the saved flag, and AssignQuery.
struct FakeDocument {
    TWrenQuery query;
    QWidget window;
    bool saved = false;
    int assigned = 0;

    QueryEditorLauncher::Document doc()
    {
        return {query, window, saved, [this](TWrenQuery &source) {
                    query.Assign(&source);
                    ++assigned;
                }};
    }
    void save(const QString &fileName)
    {
        window.setWindowTitle(fileName);
        saved = true;
    }
};

class QueryEditorLauncherTest : public QObject {
    Q_OBJECT

private slots:
    void okMarksChangedOnce_data();
    void okMarksChangedOnce();
    void cancelTakesNothingOver();
    void opensOnPageWithDocumentDefinition();
    void dialogDestroyedWhenApplyFails();
    void newQuery_data();
    void newQuery();
};

void QueryEditorLauncherTest::okMarksChangedOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("captions"); // after OK, OK, Save, OK
    QTest::newRow("saved document")
        << "/q/a.wqf" << QStringList{"*/q/a.wqf", "*/q/a.wqf", "/q/a.wqf", "*/q/a.wqf"};
    QTest::newRow("never saved") << "" << QStringList{"Query", "Query", "", ""};
}

// "*" goes in front of the caption only on the change from saved to changed:
// never twice, never on a document that was never saved.
void QueryEditorLauncherTest::okMarksChangedOnce()
{
    QFETCH(QString, file);
    QFETCH(QStringList, captions);
    PromptRecorder prompts;
    FakeDocument document;
    document.window.setWindowTitle("Query");
    addRecord(document.query.WQFields(), fieldRec("1", "One"));
    if (!file.isEmpty())
        document.save(file);
    workModalRuns([](QDialog *dialog) {
        dialog->show();
        static_cast<TFormQuery *>(dialog)->BBOKClick();
        return dialog->result();
    });

    QStringList seen;
    QVERIFY(QueryEditorLauncher::OpenEditor(nullptr, document.doc(), 0));
    seen << document.window.windowTitle();
    QCOMPARE(document.saved, false);
    QVERIFY(QueryEditorLauncher::OpenEditor(nullptr, document.doc(), 0));
    seen << document.window.windowTitle();
    if (file.isEmpty()) {
        seen << QString() << QString();
    } else {
        document.save(file);
        seen << document.window.windowTitle();
        QVERIFY(QueryEditorLauncher::OpenEditor(nullptr, document.doc(), 0));
        seen << document.window.windowTitle();
    }
    QCOMPARE(seen, captions);
    QCOMPARE(document.assigned, file.isEmpty() ? 2 : 3);
}

// Cancel after edits: the document's definition, caption and flag stay.
void QueryEditorLauncherTest::cancelTakesNothingOver()
{
    PromptRecorder prompts;
    FakeDocument document;
    addRecord(document.query.WQFields(), fieldRec("1", "One"));
    document.save("/q/a.wqf");
    workModalRuns([](QDialog *dialog) {
        auto *form = static_cast<TFormQuery *>(dialog);
        form->show();
        addRecord(form->WorkQuery->WQFields(), fieldRec("2", "Two"));
        form->Tables->CBRemove->setChecked(false);
        form->BBCancelClick();
        return form->result();
    });

    QVERIFY(!QueryEditorLauncher::OpenEditor(nullptr, document.doc(), 0));

    QCOMPARE(document.assigned, 0);
    QCOMPARE(document.saved, true);
    QCOMPARE(document.window.windowTitle(), QStringLiteral("/q/a.wqf"));
    QCOMPARE(document.query.WQFields()->Count(), 1);
    QCOMPARE(document.query.Duplicate(), true);
}

// The editor opens on the asked page with a copy of the document's definition,
// and OK hands the edited copy back.
void QueryEditorLauncherTest::opensOnPageWithDocumentDefinition()
{
    PromptRecorder prompts;
    FakeDocument document;
    addRecord(document.query.WQFields(), fieldRec("1", "One"));
    addRecord(document.query.WQSorts(), sortRec(sdDescending, "One"));
    QString title;
    int sorts = -1;
    workModalRuns([&](QDialog *dialog) {
        auto *form = static_cast<TFormQuery *>(dialog);
        form->show();
        title = form->windowTitle();
        sorts = form->WorkQuery->WQSorts()->Count();
        form->Tables->CBRemove->setChecked(false);
        form->BBOKClick();
        return form->result();
    });

    QVERIFY(QueryEditorLauncher::OpenEditor(nullptr, document.doc(), TFormQuery::PageSorts));

    QCOMPARE(title, QStringLiteral("Sorts"));
    QCOMPARE(sorts, 1);
    QCOMPARE(document.query.Duplicate(), false);
    QCOMPARE(document.query.WQSorts()->Count(), 1);
}

// When the document cannot take the definition over (its new statement fails),
// the error goes on, the dialog is destroyed all the same, and the document
// stays marked changed.
void QueryEditorLauncherTest::dialogDestroyedWhenApplyFails()
{
    PromptRecorder prompts;
    FakeDocument document;
    addRecord(document.query.WQFields(), fieldRec("1", "One"));
    document.save("/q/a.wqf");
    QPointer<QDialog> shown;
    workModalRuns([&](QDialog *dialog) {
        shown = dialog;
        static_cast<TFormQuery *>(dialog)->BBOKClick();
        return dialog->result();
    });
    QueryEditorLauncher::Document doc = document.doc();
    doc.AssignQuery = [](TWrenQuery &) { throw DatabaseError("no such column"); };

    QVERIFY_THROWS_EXCEPTION(DatabaseError, QueryEditorLauncher::OpenEditor(nullptr, doc, 0));

    QVERIFY(shown.isNull());
    QCOMPARE(document.saved, false);
    QCOMPARE(document.window.windowTitle(), QStringLiteral("*/q/a.wqf"));
}

void QueryEditorLauncherTest::newQuery_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// New starts from an empty definition on the Tables page; only OK makes a document.
void QueryEditorLauncherTest::newQuery()
{
    QFETCH(bool, ok);
    PromptRecorder prompts;
    QPointer<QDialog> shown;
    bool startedEmpty = false;
    workModalRuns([&](QDialog *dialog) {
        auto *form = static_cast<TFormQuery *>(dialog);
        shown = form;
        form->show();
        const TWrenQuery &work = *form->WorkQuery;
        startedEmpty = work.WQTables()->Count() == 0 && work.WQFields()->Count() == 0 &&
                       work.Duplicate() && form->TNotebook->currentIndex() == 0 &&
                       form->windowTitle() == "Tables";
        addRecord(form->WorkQuery->WQFields(), fieldRec("1", "One"));
        if (ok)
            form->BBOKClick();
        else
            form->BBCancelClick();
        return form->result();
    });
    QStringList created;

    const bool result = QueryEditorLauncher::NewQuery(nullptr, [&](TWrenQuery &work) {
        created << work.WQFields()->Item<TWQFieldRec>(0)->ColumnName.text();
    });

    QCOMPARE(result, ok);
    QVERIFY(startedEmpty);
    QCOMPARE(created, ok ? QStringList{"One"} : QStringList());
    QVERIFY(shown.isNull());
}

WREN_TEST_MAIN(QueryEditorLauncherTest)
#include "tst_QueryEditorLauncher.moc"
