#pragma once

#include "FieldType.h"

#include <QString>
#include <QVariant>
#include <QVector>

// What a dataset reads rows from: one open statement or table scan of a driver.
// Rows come in order, one at a time, and are never read twice.
struct ColumnInfo {
    QString name;
    TFieldType type = ftUnknown;
};

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual QVector<ColumnInfo> columns() const = 0;
    // Fills row with the next row's values (a null QVariant for NULL) and
    // returns true, or returns false at the end. Raises DatabaseError on failure.
    virtual bool next(QVector<QVariant> &row) = 0;
};
