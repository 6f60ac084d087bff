#pragma once

#include "TableFile.h"

#include <memory>

// What a cursor needs of a CSV file; found by one pass over it at opening.
struct CsvLayout {
    QString path;
    char delimiter = ',';
    QVector<ColumnInfo> columns;
    qint64 rowCount = 0;
};

// A CSV file whose first record names the columns (see CsvParser for the
// syntax, CsvTypeGuess for the column types). Text is UTF-8, or Windows-1252
// where a value is not valid UTF-8. Opening reads the whole file once, to
// guess the types and to find damage before any row is shown: a record with
// more fields than the header (beyond empty ones) is refused; missing trailing
// fields are NULL.
class CsvFile : public TableFile {
public:
    static std::unique_ptr<CsvFile> open(const QString &path);

    QVector<ColumnInfo> columns() const override { return m_layout->columns; }
    qint64 rowCountHint() const override { return m_layout->rowCount; }
    std::unique_ptr<TableCursor> cursor() const override;

private:
    explicit CsvFile(std::shared_ptr<const CsvLayout> layout);

    std::shared_ptr<const CsvLayout> m_layout;
};
