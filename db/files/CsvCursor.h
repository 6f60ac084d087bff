#pragma once

#include "CsvFile.h"
#include "CsvParser.h"
#include "TableCursor.h"

// Reads a CSV file's records after the header, converting a field when asked.
class CsvCursor : public TableCursor {
public:
    explicit CsvCursor(std::shared_ptr<const CsvLayout> layout);

    bool next() override;
    QVariant value(int column) override;

private:
    std::shared_ptr<const CsvLayout> m_layout;
    CsvParser m_parser;
    QVector<QByteArray> m_fields;
    int m_count = 0;
};
