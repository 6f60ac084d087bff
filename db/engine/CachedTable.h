#pragma once

#include "StoredValue.h"

#include <QHash>
#include <QVector>

class TableCursor;

// All rows of a table file, read once and kept in stored form, with hash
// indexes built on demand. The local engine uses it for the inner side of a
// join on =, which would otherwise read the whole file again for every row of
// the outer side (SQLite makes no automatic index on a virtual table).
class CachedTable {
public:
    // Reads every row the cursor has left.
    CachedTable(TableCursor &cursor, int columnCount);

    int rowCount() const { return int(m_rows.size()); }
    const StoredValue &value(int row, int column) const { return m_rows[row][column]; }
    // The rows whose column may equal value (SQLite checks each one again).
    QVector<int> rowsMatching(int column, sqlite3_value *value);

private:
    QVector<QVector<StoredValue>> m_rows;
    QHash<int, QHash<QByteArray, QVector<int>>> m_indexes; // by column
};
