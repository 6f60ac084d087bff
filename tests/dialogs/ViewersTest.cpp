/*
 * Drives the data and SQL viewer dialogs as their openers do: fill them, run them modally with
 * exec, and end the run with a posted Esc key. For the data viewer it checks the dataset's state
 * after the run, the window flags and grid look, and the empty-dataset and no-dataset cases. For
 * the SQL viewer it checks the memo settings and that the lines are shown unchanged.
 */
#include "dialogs/TFormWQViewData.h"
#include "dialogs/TFormWQViewText.h"
#include "tests/ui/MemoryDataSet.h"
#include "tests/ui/WrenTestMain.h"
#include "ui/DataGrid.h"
#include "ui/DataSetModel.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTimer>

// The data and SQL viewers as their openers use them: create, fill, run
// modally, and leave with Esc.
class ViewersTest : public QObject {
    Q_OBJECT

    // Presses Esc on the widget once the modal run has started.
    static void pressEscapeLater(QWidget *target)
    {
        // Queued with zero delay, so it fires only once exec has entered its event loop; giving
        // target as the context drops it if the widget is destroyed first.
        QTimer::singleShot(0, target, [target] { QTest::keyClick(target, Qt::Key_Escape); });
    }

private slots:
    void escapeClosesTheDataViewer_data()
    {
        QTest::addColumn<bool>("onGrid");
        QTest::newRow("grid has the key") << true;
        QTest::newRow("window has the key") << false;
    }

    void escapeClosesTheDataViewer()
    {
        QFETCH(bool, onGrid);
        // Twenty rows, positioned on the last one with field 0 hidden, so each check below shows
        // what the viewer changed.
        MemoryDataSet data(20);
        data.Open();
        data.Last();
        data.Fields(0)->SetVisible(false);
        TFormWQViewData viewer;
        viewer.SetDataSet(&data);
        pressEscapeLater(onGrid ? static_cast<QWidget *>(viewer.Grid()) : &viewer);
        // Esc rejects the dialog whether the grid or the window gets the key.
        QCOMPARE(viewer.exec(), int(QDialog::Rejected));
        // The viewer started on the first row, without the hidden field, and
        // left every field visible.
        QCOMPARE(data.RecNo(), 1);
        // Column 0 is Name rather than the hidden field 0.
        QCOMPARE(viewer.Grid()->dataModel()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Name"));
        for (int i = 0; i < data.FieldCount(); ++i)
            QVERIFY(data.Fields(i)->Visible());
    }

    void dataViewerLooks()
    {
        TFormWQViewData viewer;
        QCOMPARE(viewer.windowTitle(), QStringLiteral("View Data"));
        QVERIFY(viewer.windowState() & Qt::WindowMaximized);
        QVERIFY(viewer.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(viewer.windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(!(viewer.windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(viewer.Grid()->palette().color(QPalette::Base), QColor(255, 255, 225));
        QCOMPARE(viewer.Grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(viewer.Grid()->tabKeyNavigation());
        QVERIFY(viewer.Grid()->showGrid());
        QVERIFY(viewer.Grid()->verticalHeader()->isVisibleTo(&viewer));
        QVERIFY(viewer.Grid()->horizontalHeader()->isVisibleTo(&viewer));
    }

    void emptyDatasetShowsTitlesAndNoRows()
    {
        MemoryDataSet data(0);
        data.Open();
        TFormWQViewData viewer;
        viewer.SetDataSet(&data);
        viewer.show();
        // With no rows, the three field titles still appear.
        QCOMPARE(viewer.Grid()->dataModel()->columnCount(), 3);
        QCOMPARE(viewer.Grid()->dataModel()->rowCount(), 0);
        QCOMPARE(viewer.Grid()->dataModel()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("Day"));
        viewer.close();
    }

    void withoutDatasetNothingHappens()
    {
        TFormWQViewData viewer;
        viewer.SetFieldsVisible(false);
        viewer.show();
        // FormKeyDown reports Escape as handled and hides the window even without a dataset;
        // Return is left unhandled.
        QVERIFY(viewer.FormKeyDown(Qt::Key_Escape, {}));
        QVERIFY(!viewer.isVisible());
        QVERIFY(!viewer.FormKeyDown(Qt::Key_Return, {}));
    }

    void escapeClosesTheSqlViewer_data()
    {
        QTest::addColumn<bool>("onMemo");
        QTest::newRow("memo has the key") << true;
        QTest::newRow("window has the key") << false;
    }

    void escapeClosesTheSqlViewer()
    {
        QFETCH(bool, onMemo);
        TFormWQViewText viewer;
        pressEscapeLater(onMemo ? static_cast<QWidget *>(viewer.Memo()) : &viewer);
        QCOMPARE(viewer.exec(), int(QDialog::Rejected));
    }

    void sqlViewerShowsTheLinesUnchanged()
    {
        TFormWQViewText viewer;
        QCOMPARE(viewer.windowTitle(), QStringLiteral("View SQL"));
        QCOMPARE(viewer.size(), QSize(564, 424));
        QVERIFY(viewer.Memo()->isReadOnly());
        QCOMPARE(viewer.Memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(viewer.Memo()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        const QStringList select{QStringLiteral("SELECT DISTINCT C.'Name'"),
                                 QStringLiteral("FROM ':DEMO:customer' C"),
                                 QStringLiteral("  WHERE (C.'Name' LIKE 'A%')")};
        {
            // The edits are made under the guard; once it ends, the memo shows the lines joined by
            // newlines.
            UpdateGuard update(viewer.Lines());
            viewer.Lines().Clear();
            for (const QString &line : select)
                viewer.Lines().Add(line);
        }
        QCOMPARE(viewer.Memo()->toPlainText(), select.join(QLatin1Char('\n')));
        // SetLines replaces the whole text.
        viewer.SetLines({QStringLiteral("SELECT 1")});
        QCOMPARE(viewer.Memo()->toPlainText(), QStringLiteral("SELECT 1"));
    }
};

WREN_TEST_MAIN(ViewersTest)
#include "ViewersTest.moc"
