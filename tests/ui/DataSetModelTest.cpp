/*
 * Checks the grid model against a generated dataset whose source counts the rows it delivers. It
 * covers what cells and headers show, that a view reads rows only as it scrolls, and that the
 * grid's current row and the dataset's cursor follow each other. Each slot builds a ShownGrid,
 * which wires the grid to the dataset, opens the dataset and lets the shown grid lay itself out
 * before any check. A PromptRecorder takes error messages in place of a message box.
 */
#include "ui/DataSetModel.h"

#include "MemoryDataSet.h"
#include "PromptRecorder.h"
#include "WrenTestMain.h"
#include "ui/DataGrid.h"

#include <QHeaderView>
#include <QScrollBar>

// The grid model over a dataset: what it reads, what it shows, and how the
// grid and the dataset's cursor follow each other.
class DataSetModelTest : public QObject {
    Q_OBJECT

private:
    static constexpr int Million = 1000000;

    // A shown grid on a dataset, as a document or the data viewer has it.
    struct ShownGrid {
        // setDataSet comes before Open so the model sees afterOpen and resets with the fields;
        // processEvents lets the shown view lay out and ask for its first rows.
        explicit ShownGrid(int rows) : data(rows)
        {
            grid.resize(400, 300);
            grid.setDataSet(&data);
            data.Open();
            grid.show();
            QCoreApplication::processEvents();
        }
        MemoryDataSet data;
        DataGrid grid;
    };

private slots:
    void showsFieldsAndTextsOfTheRowsRead()
    {
        ShownGrid shown(10);
        DataSetModel *model = shown.grid.dataModel();
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Day"));
        QCOMPARE(model->rowCount(), 10);
        // Row i is named "name i", and the Day of an odd row is 2020-01-01 plus i days, so row 3
        // shows 2020-01-04 and even row 2 holds NULL.
        QCOMPARE(model->index(3, 1).data().toString(), QStringLiteral("name 3"));
        QCOMPARE(model->index(3, 2).data().toString(), QStringLiteral("2020-01-04"));
        QCOMPARE(model->index(2, 2).data().toString(), QString()); // NULL
        // ID is an integer field, so the model right-aligns it.
        QCOMPARE(model->index(3, 0).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        // The display text follows the field's format at once, with no reset of the model.
        shown.data.Fields(2)->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(model->index(3, 2).data().toString(), QStringLiteral("04/01/2020"));
    }

    void readsOnlyWhatTheViewShows()
    {
        ShownGrid shown(Million);
        DataSetModel *model = shown.grid.dataModel();
        const int onOpen = shown.data.delivered;
        // Opening reads one row and the shown view may ask for one batch of 256, so no more than
        // 257 of the million rows are read.
        QVERIFY2(onOpen <= DataSetModel::FetchBatch + 1, qPrintable(QString::number(onOpen)));
        QCOMPARE(model->rowCount(), onOpen);

        QScrollBar *bar = shown.grid.verticalScrollBar();
        // Each jump to the bottom may make the view ask for one more batch; the bound of four
        // batches leaves room for one request beyond the three jumps.
        for (int page = 0; page < 3; ++page) {
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
        }
        QVERIFY(shown.data.delivered > onOpen);
        QVERIFY2(shown.data.delivered <= onOpen + 4 * DataSetModel::FetchBatch,
                 qPrintable(QString::number(shown.data.delivered)));
        // Every row the source delivered is announced to the view and held by the dataset, and no
        // row more.
        QCOMPARE(model->rowCount(), shown.data.delivered);
        QCOMPARE(shown.data.FetchedRowCount(), shown.data.delivered);
    }

    void ctrlEndGoesToTheRealLastRow()
    {
        ShownGrid shown(5000);
        shown.grid.setFocus();
        // Ctrl+End makes the grid call Last, which reads all 5000 rows; RecNo counts from 1, so
        // grid row 4999 is record 5000.
        QTest::keyClick(&shown.grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(shown.data.delivered, 5000);
        QCOMPARE(shown.grid.dataModel()->rowCount(), 5000);
        QCOMPARE(shown.grid.currentIndex().row(), 4999);
        QCOMPARE(shown.data.RecNo(), 5000);
        QVERIFY(shown.data.Eof());
    }

    void hiddenFieldsAreNotShown()
    {
        ShownGrid shown(3);
        // A field's Visible flag sends no notice, so refreshColumns must run before the model
        // drops the ID column and shifts Name to column 0.
        shown.data.Fields(0)->SetVisible(false);
        shown.grid.refreshColumns();
        DataSetModel *model = shown.grid.dataModel();
        QCOMPARE(model->columnCount(), 2);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("name 1"));
    }

    void followsCloseAndReopen()
    {
        ShownGrid shown(3);
        DataSetModel *model = shown.grid.dataModel();
        // beforeClose empties the model before the dataset drops its rows; reopening resets it and
        // followCursor puts the grid back on the first row.
        shown.data.Close();
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(model->columnCount(), 0);
        QVERIFY(!model->canFetchMore());
        shown.data.Open();
        QCOMPARE(model->columnCount(), 3);
        QVERIFY(model->rowCount() >= 1);
        QCOMPARE(shown.grid.currentIndex().row(), 0);
    }

    void cursorAndGridFollowEachOther()
    {
        ShownGrid shown(50);
        DataSetModel *model = shown.grid.dataModel();
        // The vertical header marks only the cursor's row, which is record 1 after Open.
        QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("\u25B6"));

        // Two Next calls leave RecNo at 3, which is row 2, and the mark leaves row 0.
        shown.data.Next();
        shown.data.Next();
        QCOMPARE(shown.grid.currentIndex().row(), 2);
        QCOMPARE(model->headerData(2, Qt::Vertical).toString(), QStringLiteral("\u25B6"));
        QVERIFY(!model->headerData(0, Qt::Vertical).isValid());

        // Choosing grid row 7 moves the cursor to record 8.
        shown.grid.setCurrentIndex(model->index(7, 1));
        QCOMPARE(shown.data.RecNo(), 8);
        QCOMPARE(shown.data.Fields(1)->AsString(), QStringLiteral("name 7"));

        // Last moves the grid to row 49 but keeps its column 1.
        shown.data.Last();
        QCOMPARE(shown.grid.currentIndex().row(), 49);
        QCOMPARE(shown.grid.currentIndex().column(), 1);
    }

    void readErrorIsReportedAndRowsReadStay()
    {
        PromptRecorder prompts;
        ShownGrid shown(Million);
        // The source throws once ten more rows have been read after the open.
        shown.data.failAfter = shown.data.delivered + 10;
        QScrollBar *bar = shown.grid.verticalScrollBar();
        // The error from fetchMore is posted with a zero timer, so QTRY_COMPARE waits for the
        // event loop to show it.
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        QTRY_COMPARE(prompts.errors, QStringList{QStringLiteral("Disk read failed")});
        // The ten rows read before the throw stay shown, and the dataset offers no more.
        QCOMPARE(shown.grid.dataModel()->rowCount(), shown.data.failAfter);
        QVERIFY(!shown.grid.dataModel()->canFetchMore());
    }
};

WREN_TEST_MAIN(DataSetModelTest)
#include "DataSetModelTest.moc"
