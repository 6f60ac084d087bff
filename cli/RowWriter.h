#pragma once

#include "db/RowSource.h"

#include <QVector>

class RunOutput;

// One output format of `wren-query run`: the column names first, then the
// rows as the dataset reads them, then the end.
class RowWriter {
public:
    explicit RowWriter(RunOutput &output) : m_output(output) {}
    virtual ~RowWriter() = default;

    virtual void begin(const QVector<ColumnInfo> &columns) = 0;
    // values: one per column, a null QVariant for NULL.
    virtual void row(const QVector<QVariant> &values) = 0;
    virtual void end() = 0;

protected:
    RunOutput &m_output;
};
