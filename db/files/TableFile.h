#pragma once

#include "db/RowSource.h"

#include <QString>
#include <QVector>
#include <memory>

// A table kept in one file (Paradox .db, xBase .dbf, .csv), opened read-only.
// Damaged files raise DatabaseError naming the file and what is wrong.
class TableFile {
public:
    virtual ~TableFile() = default;

    QString path() const { return m_path; }
    virtual QVector<ColumnInfo> columns() const = 0;
    // Rows the header announces (deleted xBase rows included); -1 when unknown.
    virtual qint64 rowCountHint() const = 0;
    // A fresh scan from the first row. Several scans may be open at once.
    virtual std::unique_ptr<RowSource> scan() const = 0;

protected:
    explicit TableFile(QString path) : m_path(std::move(path)) {}

private:
    QString m_path;
};

// Opens a table file by its extension (.db, .dbf, .csv; letter case ignored).
// Raises DatabaseError for a missing or damaged file, and for a file that holds
// several tables (.mdb, .accdb, SQLite), saying to add it as an alias instead.
std::unique_ptr<TableFile> openTableFile(const QString &path);

// Whether a file name has one of the table-file extensions above.
bool isTableFileName(const QString &fileName);
