#pragma once

#include "core/Error.h"
#include "db/RowSource.h"
#include "db/files/TableCursor.h"

#include <QFile>
#include <QString>
#include <QVector>
#include <memory>

// A table kept in one file (Paradox .db, xBase .dbf, .csv), opened read-only.
// Damaged files raise DatabaseError naming the file and what is wrong.
// Values follow db/TField.h; timestamps are QDateTime in Qt::UTC, which keeps
// the wall-clock time as stored (no local daylight-saving gap can move it).
class TableFile {
public:
    virtual ~TableFile() = default;

    QString path() const { return m_path; }
    // Column names are unique (letter case ignored) and never empty.
    virtual QVector<ColumnInfo> columns() const = 0;
    // Rows the header announces (deleted xBase rows included); -1 when unknown.
    virtual qint64 rowCountHint() const = 0;
    // A fresh cursor before the first row. Several cursors may be open at once.
    virtual std::unique_ptr<TableCursor> cursor() const = 0;
    // A fresh scan from the first row, every column of each row. Several scans
    // may be open at once, and a scan may outlive the TableFile.
    std::unique_ptr<RowSource> scan() const;

protected:
    explicit TableFile(QString path) : m_path(std::move(path)) {}

    // Names a column by its position where the file gives none, and adds "_2",
    // "_3" to a name met before, since SQL needs every name once.
    static void makeNamesUnique(QVector<ColumnInfo> &columns);

private:
    QString m_path;
};

// Opens a table file by its extension (.db, .dbf, .csv; letter case ignored).
// Raises DatabaseError for a missing or damaged file, and for a file that holds
// several tables (.mdb, .accdb, SQLite), saying to add it as an alias instead.
std::unique_ptr<TableFile> openTableFile(const QString &path);

// Whether a file name has one of the table-file extensions above.
bool isTableFileName(const QString &fileName);

// Opens a file of a table for reading; raises DatabaseError "Can't open the
// KIND NAME: REASON" (KIND: "table file", "memo file", ...).
void openForReading(QFile &file, const char *kind = "table file");

// The error for a damaged table file: "Table file NAME is damaged: PROBLEM".
DatabaseError damagedTableFile(const QString &path, const QString &problem);
