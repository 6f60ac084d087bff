#pragma once

#include "RowSource.h"
#include "TField.h"

#include <QObject>
#include <QVector>
#include <memory>
#include <vector>

class TSession;

// A dataset with a cursor over rows read lazily from a RowSource and kept once
// read: the first row shows at once, and reading n rows reads n rows.
//
// Cursor rules of the class library: after Open the cursor is on the first row
// and Bof() is true; Eof() is true when the dataset is empty or a Next() tried to
// pass the last row; Prior() on the first row sets Bof(); First() sets Bof(),
// Last() sets Eof(). (BOF/EOF are spelled Bof/Eof because EOF is a C macro.)
class TDataSet : public QObject {
    Q_OBJECT

public:
    explicit TDataSet(QObject *parent = nullptr);
    ~TDataSet() override;

    void Open();
    void Close();
    bool Active() const { return m_opened; }
    void SetActive(bool active);

    void First();
    void Prior();
    void Next();
    void Last();
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }
    // 1-based; 0 when empty or closed
    int RecNo() const { return m_current < 0 ? 0 : m_discarded + m_current + 1; }

    // Forward-only reading: only the current row is kept, so that a run through
    // millions of rows needs no memory for them. First and Prior then raise
    // "Operation not applicable" once the cursor has left the first row.
    // Set before Open.
    bool UniDirectional() const { return m_uniDirectional; }
    void SetUniDirectional(bool uniDirectional) { m_uniDirectional = uniDirectional; }

    int FieldCount() const { return int(m_fields.size()); }
    TField *Fields(int index) const;
    TField *FindField(const QString &name) const;   // case-insensitive; null when absent
    TField *FieldByName(const QString &name) const; // raises DatabaseError when absent

    // Row cache, for views that show rows without moving the cursor. Rows are
    // numbered from 0 in reading order; a unidirectional dataset keeps only
    // the row read last.
    int FetchedRowCount() const { return m_discarded + int(m_rows.size()); }
    bool FetchedAll() const { return m_source == nullptr; }
    int FetchMore(int count); // reads up to count more rows; returns how many were read
    QVariant RowValue(int row, int field) const;
    // All values of a fetched row; empty for a row not kept.
    QVector<QVariant> RowValues(int row) const;
    void MoveTo(int row); // makes a fetched row current

    // The session the dataset runs in: the one named by SessionName, else the default.
    QString SessionName() const { return m_sessionName; }
    void SetSessionName(const QString &name) { m_sessionName = name; }
    TSession *DBSession() const;

signals:
    void afterOpen();
    void beforeClose();
    void afterClose();
    void afterScroll();
    void rowsFetched(int first, int last);

protected:
    // Opens the rows to read; raises DatabaseError on failure.
    virtual std::unique_ptr<RowSource> OpenSource() = 0;
    void closeIfActive();

private:
    int readRows(int count);
    bool fetchOne();
    void setCurrent(int row);
    void requireFirstRowKept() const;

    std::unique_ptr<RowSource> m_source;
    bool m_opened = false;
    std::vector<std::unique_ptr<TField>> m_fields;
    QVector<QVector<QVariant>> m_rows;
    int m_discarded = 0;       // rows read before m_rows[0] and no longer kept
    QVector<QVariant> m_spare; // the buffer the source reads the next row into
    bool m_uniDirectional = false;
    int m_current = -1; // index into m_rows
    bool m_bof = true;
    bool m_eof = true;
    QString m_sessionName;
};

// Opens a dataset for the length of a scope and closes it on every path.
class DataSetOpenGuard {
public:
    explicit DataSetOpenGuard(TDataSet &dataSet) : m_dataSet(dataSet) { m_dataSet.Open(); }
    ~DataSetOpenGuard() { m_dataSet.Close(); }
    DataSetOpenGuard(const DataSetOpenGuard &) = delete;
    DataSetOpenGuard &operator=(const DataSetOpenGuard &) = delete;

private:
    TDataSet &m_dataSet;
};
