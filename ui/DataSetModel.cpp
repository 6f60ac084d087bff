/*
 * Presents a TDataSet as a flat table model and reads rows only through the dataset. The dataset's
 * signals drive it: afterOpen and afterClose reset it, beforeClose empties it, rowsFetched appends
 * rows and afterScroll moves the header mark. m_rowCount grows only through reset and rowsRead, so
 * the view is told only of rows the dataset holds. fetchMore is how a view makes the dataset read
 * more.
 */
#include "DataSetModel.h"

#include "ErrorReporting.h"
#include "db/TDataSet.h"

#include <QTimer>

DataSetModel::DataSetModel(QObject *parent) : QAbstractTableModel(parent) {}

void DataSetModel::setDataSet(TDataSet *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    // Dropping the old dataset's signals stops it from resetting or growing this model.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet) {
        connect(dataSet, &TDataSet::afterOpen, this, &DataSetModel::reset);
        connect(dataSet, &TDataSet::beforeClose, this, &DataSetModel::dataSetClosing);
        connect(dataSet, &TDataSet::afterClose, this, &DataSetModel::reset);
        connect(dataSet, &TDataSet::rowsFetched, this, &DataSetModel::rowsRead);
        connect(dataSet, &TDataSet::afterScroll, this, &DataSetModel::cursorMoved);
    }
    reset();
}

void DataSetModel::refreshColumns()
{
    reset();
}

void DataSetModel::reset()
{
    beginResetModel();
    m_columns.clear();
    m_rowCount = 0;
    // Columns and rows come only from an active dataset; an inactive or missing one leaves the
    // model empty.
    m_following = m_dataSet && m_dataSet->Active();
    if (m_following) {
        // Hidden fields get no column, so column numbers and field indexes can differ: hiding
        // field 0 maps column 0 to field 1.
        for (int i = 0; i < m_dataSet->FieldCount(); ++i)
            if (m_dataSet->Fields(i)->Visible())
                m_columns.append(i);
        m_rowCount = m_dataSet->FetchedRowCount();
    }
    m_markedRow = currentRow();
    endResetModel();
}

void DataSetModel::dataSetClosing()
{
    // Rows and fields go away with the close; stop answering before they do.
    beginResetModel();
    m_following = false;
    m_columns.clear();
    m_rowCount = 0;
    m_markedRow = -1;
    endResetModel();
}

void DataSetModel::rowsRead(int first, int last)
{
    // The first row is read inside Open, before afterOpen resets the model.
    if (!m_following || last < m_rowCount)
        return;
    // Only the new part of a range is inserted: with 257 rows announced, rowsRead(250, 512)
    // inserts rows 257 to 512 and leaves 513.
    first = std::max(first, m_rowCount);
    beginInsertRows({}, first, last);
    m_rowCount = last + 1;
    endInsertRows();
}

void DataSetModel::cursorMoved()
{
    if (!m_following)
        return;
    const int previous = m_markedRow;
    m_markedRow = currentRow();
    if (previous == m_markedRow)
        return;
    // Both the old and the new marked rows are repainted, each only if the view knows that row.
    if (previous >= 0 && previous < m_rowCount)
        emit headerDataChanged(Qt::Vertical, previous, previous);
    if (m_markedRow >= 0 && m_markedRow < m_rowCount)
        emit headerDataChanged(Qt::Vertical, m_markedRow, m_markedRow);
}

int DataSetModel::fieldIndex(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column] : -1;
}

int DataSetModel::currentRow() const
{
    // RecNo counts from 1, so record 1 is row 0.
    return m_dataSet && m_dataSet->Active() ? m_dataSet->RecNo() - 1 : -1;
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    // Rows past m_rowCount were never announced and are not read.
    if (!m_following || !index.isValid() || index.row() >= m_rowCount)
        return {};
    const TField *field = m_dataSet->Fields(fieldIndex(index.column()));
    if (!field)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The value comes from the dataset's stored row at the field's own index, not at the
        // column number.
        return field->DisplayText(m_dataSet->RowValue(index.row(), field->Index()));
    case Qt::TextAlignmentRole:
        return isNumericFieldType(field->DataType()) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                            : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_following)
        return {};
    if (orientation == Qt::Vertical)
        return section == m_markedRow ? QVariant(QStringLiteral("\u25B6")) : QVariant();
    const TField *field = m_dataSet->Fields(fieldIndex(section));
    return field ? QVariant(field->FieldName()) : QVariant();
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool DataSetModel::canFetchMore(const QModelIndex &parent) const
{
    // A closed or fully read dataset offers no more rows.
    return !parent.isValid() && m_following && !m_dataSet->FetchedAll();
}

void DataSetModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    try {
        // Rows reach the views through rowsRead, not here; this only makes the dataset read up to
        // FetchBatch more.
        m_dataSet->FetchMore(FetchBatch);
    } catch (...) {
        // A view asks for rows while it lays itself out; tell the user once
        // that is over. The rows read so far stay; the dataset reads no more.
        QTimer::singleShot(0, [error = std::current_exception()] { reportException(error); });
    }
}
