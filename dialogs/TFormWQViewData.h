#pragma once

#include <QDialog>

class DataGrid;
class TDataSet;

// The data viewer: a modal window that browses the rows of a dataset its
// opener has opened and keeps alive until the modal run is over. Opens
// maximized; Esc closes it; closing makes every field of the dataset visible
// again. The opener owns it (a stack object is fine).
class TFormWQViewData : public QDialog {
    Q_OBJECT

public:
    explicit TFormWQViewData(QWidget *parent = nullptr);

    TDataSet *DataSet() const;
    void SetDataSet(TDataSet *dataSet);
    DataGrid *Grid() const { return DBGrid; }

    void FormShow();
    // True when the key was used (Esc closes the viewer).
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void SetFieldsVisible(bool value);
    void FormClose();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    DataGrid *DBGrid;
};
