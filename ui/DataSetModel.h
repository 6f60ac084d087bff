#pragma once

#include "db/TDataSet.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QVector>

// A dataset's rows as a table model: one column per visible field, titled with
// the field name, cells showing each field's display text. It reads nothing
// itself beyond what the dataset already holds; a view asks for more rows
// (canFetchMore/fetchMore) only as it scrolls, so a large result costs what
// the view has shown. The model follows the dataset: open and close reset it,
// rows the dataset reads for any reason (a cursor move, Last) are added, and
// the vertical header marks the cursor's row.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Rows a view's request for more reads at a time.
    static constexpr int FetchBatch = 256;

    explicit DataSetModel(QObject *parent = nullptr);

    TDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(TDataSet *dataSet);
    // Reads the fields' Visible flags again (they send no notice of change).
    void refreshColumns();
    // The dataset field shown in a column; -1 for none.
    int fieldIndex(int column) const;
    // The dataset's current row, or -1.
    int currentRow() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

private:
    void reset();
    void dataSetClosing();
    void rowsRead(int first, int last);
    void cursorMoved();

    QPointer<TDataSet> m_dataSet;
    QVector<int> m_columns;   // field index of each column
    int m_rowCount = 0;       // rows announced to the views
    int m_markedRow = -1;     // the row the vertical header marks
    bool m_following = false; // false between the dataset's beforeClose and afterOpen
};
