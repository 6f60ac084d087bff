/*
 * Converts one column of a statement's current row into a QVariant. SQLite's stored type picks the
 * branch, and the declared field type picks booleans and date or time values.
 */
#include "ColumnValue.h"

#include "db/sql/StoredDateTime.h"

#include <sqlite3.h>

QVariant columnValue(sqlite3_stmt *statement, int column, TFieldType type)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
        const qint64 value = sqlite3_column_int64(statement, column);
        // In a boolean column any nonzero integer reads as true; for example, 2 gives true.
        return type == ftBoolean ? QVariant(value != 0) : QVariant(value);
    }
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        const QByteArrayView bytes(text, size);
        // A date column also accepts a full stamp, which is returned as a date-time. Text that
        // parses as neither stays a string.
        if (type == ftDate) {
            if (const QDate date = StoredDateTime::toDate(bytes); date.isValid())
                return date;
            if (const QDateTime stamp = StoredDateTime::toDateTime(bytes); stamp.isValid())
                return stamp;
        } else if (type == ftTime) {
            if (const QTime time = StoredDateTime::toTime(bytes); time.isValid())
                return time;
        } else if (type == ftDateTime) {
            if (const QDateTime stamp = StoredDateTime::toDateTime(bytes); stamp.isValid())
                return stamp;
        }
        // The byte count from sqlite3_column_bytes is used so the whole text is kept even if it
        // holds a NUL.
        return QString::fromUtf8(text, size);
    }
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    default:
        // SQLITE_NULL gives an invalid QVariant.
        return {};
    }
}
