#pragma once

#include "RowWriter.h"

#include <QStringList>

// A JSON array with one object per row, keyed by column name: numbers and
// booleans as JSON numbers and booleans (a float that is no finite number as
// null), NULL as null, everything else as a string in its plain form.
class JsonRowWriter : public RowWriter {
public:
    using RowWriter::RowWriter;

    void begin(const QVector<ColumnInfo> &columns) override;
    void row(const QVector<QVariant> &values) override;
    void end() override;

private:
    void string(QStringView text);

    QStringList m_names;
    bool m_firstRow = true;
};
