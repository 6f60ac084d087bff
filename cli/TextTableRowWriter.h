#pragma once

#include "RowWriter.h"

#include <QStringList>

// A table for reading on a terminal: the column names, a rule, then one line
// per row, columns two blanks apart, numbers aligned to the right. The widths
// come from the first rows, so that rows stream after them; a longer value
// later on pushes its line out of line rather than wait for the end.
class TextTableRowWriter : public RowWriter {
public:
    using RowWriter::RowWriter;

    void begin(const QVector<ColumnInfo> &columns) override;
    void row(const QVector<QVariant> &values) override;
    void end() override;

private:
    static constexpr int kRowsForWidths = 1000;

    void writeHead();
    void writeLine(const QStringList &cells);

    QStringList m_names;
    QVector<bool> m_rightAligned;
    QVector<int> m_widths;
    QVector<QStringList> m_waiting; // rows read before the widths are known
    bool m_headWritten = false;
};
