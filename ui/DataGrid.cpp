/*
 * Ties a table view to a dataset through a DataSetModel: the model supplies rows and columns, and
 * the grid keeps its current index and the dataset's cursor in step. Cursor moves arrive through
 * afterScroll and followCursor; grid moves go back through currentChanged and MoveTo, and
 * m_syncing keeps each side from echoing the other. Column widths are fitted after every model
 * reset, deferred to showEvent while the grid is hidden. Ctrl+End reads the rest of the dataset
 * before the view moves.
 */
#include "DataGrid.h"

#include "BusyCursor.h"
#include "DataSetModel.h"
#include "ErrorReporting.h"
#include "db/TDataSet.h"

#include <QHeaderView>

DataGrid::DataGrid(QWidget *parent) : QTableView(parent), m_model(new DataSetModel(this))
{
    setModel(m_model);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setWordWrap(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    // Fixed rows keep the header cheap for results of millions of rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setMinimumWidth(fontMetrics().height() + 4);
    // Open, Close and refreshColumns all reset the model; followCursor then puts the current index
    // back on the cursor's row.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // Measuring lays the view out; a hidden view does it once it is shown.
        m_fitPending = true;
        if (isVisible())
            fitColumns();
        followCursor();
    });
}

void DataGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    if (m_fitPending)
        fitColumns();
}

void DataGrid::fitColumns()
{
    // Only the rows on screen are measured, so this costs nothing on a large result.
    constexpr int widest = 320;
    m_fitPending = false;
    for (int column = 0; column < m_model->columnCount(); ++column)
        setColumnWidth(column,
                       std::min(widest, std::max(sizeHintForColumn(column),
                                                 horizontalHeader()->sectionSizeHint(column))));
}

TDataSet *DataGrid::dataSet() const
{
    return m_model->dataSet();
}

void DataGrid::setDataSet(TDataSet *dataSet)
{
    // Disconnecting first keeps a replaced dataset's afterScroll from moving this grid.
    if (TDataSet *old = m_model->dataSet())
        disconnect(old, nullptr, this, nullptr);
    m_model->setDataSet(dataSet);
    if (dataSet)
        connect(dataSet, &TDataSet::afterScroll, this, &DataGrid::followCursor);
    followCursor();
}

void DataGrid::refreshColumns()
{
    m_model->refreshColumns();
}

void DataGrid::followCursor()
{
    const int row = m_model->currentRow();
    // There is nothing to select when there is no cursor, when its row is not yet announced to the
    // view, or when there are no columns.
    if (row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0)
        return;
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() == row)
        return;
    // The flag makes currentChanged skip MoveTo, so the dataset is not moved to where it already
    // is.
    m_syncing = true;
    // The current column is kept when there is one, else column 0.
    setCurrentIndex(m_model->index(row, current.isValid() ? current.column() : 0));
    m_syncing = false;
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || !current.isValid() || !dataSet())
        return;
    // A row chosen in the grid moves the cursor there: row 7 gives RecNo 8.
    if (current.row() != m_model->currentRow())
        dataSet()->MoveTo(current.row());
}

QModelIndex DataGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    TDataSet *data = dataSet();
    // This applies only when rows are left to read; otherwise the model already holds the last
    // row.
    if (cursorAction == MoveEnd && (modifiers & Qt::ControlModifier) && data && data->Active() &&
        !data->FetchedAll()) {
        // Last reads every remaining row, and any failure is shown; the base class then moves to
        // the last row the model has announced.
        runCommand(
            [data] {
                const BusyCursor busy;
                data->Last();
            },
            this);
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}
