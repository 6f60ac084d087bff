/*
 * Copies every remaining row of a cursor into memory. On the first lookup of a column, it builds a
 * hash from each value's index keys to the rows holding that value.
 */
#include "CachedTable.h"

#include "db/files/TableCursor.h"

#include <algorithm>

CachedTable::CachedTable(TableCursor &cursor, int columnCount)
{
    while (cursor.next()) {
        QVector<StoredValue> row(columnCount);
        for (int i = 0; i < columnCount; ++i)
            row[i] = StoredValue::fromVariant(cursor.value(i));
        m_rows.append(row);
    }
}

QVector<int> CachedTable::rowsMatching(int column, sqlite3_value *value)
{
    auto index = m_indexes.find(column);
    if (index == m_indexes.end()) {
        // The index is built once per column and kept for the table's lifetime.
        index = m_indexes.insert(column, {});
        for (int row = 0; row < m_rows.size(); ++row)
            for (const QByteArray &key : m_rows[row][column].indexKeys())
                (*index)[key].append(row);
    }
    QVector<int> rows;
    // A probe value can give several keys, and the matches of all of them are merged.
    for (const QByteArray &key : StoredValue::indexKeys(value))
        rows += index->value(key);
    // A text that reads as a number finds a row under both keys: once is enough.
    std::sort(rows.begin(), rows.end());
    // The result comes back in ascending row order with no repeats.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}
