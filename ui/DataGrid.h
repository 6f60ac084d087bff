#pragma once

#include <QTableView>

class DataSetModel;
class TDataSet;

// A read-only grid over a dataset. The dataset's cursor and the grid's current
// row follow each other: a cursor move (First, Next, Last ...) selects its row
// in the grid, and choosing a row in the grid moves the cursor there.
// Ctrl+End goes to the dataset's real last row, reading the rest of it.
class DataGrid : public QTableView {
    Q_OBJECT

public:
    explicit DataGrid(QWidget *parent = nullptr);

    TDataSet *dataSet() const;
    void setDataSet(TDataSet *dataSet);
    DataSetModel *dataModel() const { return m_model; }
    // Takes the fields' Visible flags again.
    void refreshColumns();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitColumns();
    void followCursor();

    DataSetModel *m_model;
    bool m_syncing = false;
    bool m_fitPending = false;
};
