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

// A document as the frame hands it to the launcher: its query, and what the
// frame does on OK (here: count the OKs and copy the definition in).
struct FakeDocument {
    TWrenQuery query;
    int oks = 0;

    QueryEditorLauncher::OKHandler onOK()
    {
        return [this](TWrenQuery &work) {
            ++oks;
            query.Assign(&work);
        };
    }
};

// Works the editor like a user who makes one change and presses OK or Cancel.
void answerWith(bool ok, const std::function<void(TFormQuery &)> &edit = {})
{
    workModalRuns([ok, edit](QDialog *dialog) {
        auto *form = static_cast<TFormQuery *>(dialog);
        form->show();
        if (edit)
            edit(*form);
        if (ok)
            form->BBOKClick();
        else
            form->BBCancelClick();
        return form->result();
    });
}

class QueryEditorLauncherTest : public QObject {
    Q_OBJECT

private slots:
    void okAndCancel_data();
    void okAndCancel();
    void opensOnPageWithACopy();
    void dialogDestroyedWhenOKHandlingFails();
    void newQuery_data();
    void newQuery();
};

void QueryEditorLauncherTest::okAndCancel_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// Each OK hands the edited definition over once; Cancel after edits takes
// nothing over and leaves the document's definition alone.
void QueryEditorLauncherTest::okAndCancel()
{
    QFETCH(bool, ok);
    PromptRecorder prompts;
    FakeDocument document;
    addRecord(document.query.WQFields(), fieldRec("1", "One"));
    answerWith(ok, [](TFormQuery &form) {
        addRecord(form.WorkQuery->WQFields(), fieldRec("2", "Two"));
        form.Tables->CBRemove->setChecked(false);
    });

    QCOMPARE(QueryEditorLauncher::OpenEditor(nullptr, document.query, 0, document.onOK()), ok);
    QCOMPARE(QueryEditorLauncher::OpenEditor(nullptr, document.query, 0, document.onOK()), ok);

    QCOMPARE(document.oks, ok ? 2 : 0);
    QCOMPARE(document.query.WQFields()->Count(), ok ? 3 : 1);
    QCOMPARE(document.query.Duplicate(), !ok);
    QVERIFY(prompts.warnings.isEmpty());
}

// The editor opens on the asked page with a copy of the document's definition.
void QueryEditorLauncherTest::opensOnPageWithACopy()
{
    PromptRecorder prompts;
    FakeDocument document;
    addRecord(document.query.WQFields(), fieldRec("1", "One"));
    addRecord(document.query.WQSorts(), sortRec(sdDescending, "One"));
    QString title;
    int sorts = -1;
    bool copied = false;
    answerWith(false, [&](TFormQuery &form) {
        title = form.windowTitle();
        sorts = form.WorkQuery->WQSorts()->Count();
        copied = form.WorkQuery != &document.query;
    });

    QVERIFY(!QueryEditorLauncher::OpenEditor(nullptr, document.query, TFormQuery::PageSorts,
                                             document.onOK()));

    QCOMPARE(title, QStringLiteral("Sorts"));
    QCOMPARE(sorts, 1);
    QVERIFY(copied);
}

// When the caller cannot take the definition over (the document's new
// statement fails), the error goes on and the dialog is destroyed all the same.
void QueryEditorLauncherTest::dialogDestroyedWhenOKHandlingFails()
{
    PromptRecorder prompts;
    TWrenQuery document;
    addRecord(document.WQFields(), fieldRec("1", "One"));
    QPointer<QDialog> shown;
    workModalRuns([&](QDialog *dialog) {
        shown = dialog;
        static_cast<TFormQuery *>(dialog)->BBOKClick();
        return dialog->result();
    });

    QVERIFY_THROWS_EXCEPTION(
        DatabaseError, QueryEditorLauncher::OpenEditor(nullptr, document, 0, [](TWrenQuery &) {
            throw DatabaseError("no such column");
        }));
    QVERIFY(shown.isNull());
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
    answerWith(ok, [&](TFormQuery &form) {
        shown = &form;
        const TWrenQuery &work = *form.WorkQuery;
        startedEmpty = work.WQTables()->Count() == 0 && work.WQFields()->Count() == 0 &&
                       work.Duplicate() && form.TNotebook->currentIndex() == 0 &&
                       form.windowTitle() == "Tables";
        addRecord(form.WorkQuery->WQFields(), fieldRec("1", "One"));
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
