/*
 * Streams a CSV file's records through CsvParser and converts fields to the types found at
 * opening; the constructor reads past the header record, so the first next() gives the first data
 * row.
 */
#include "CsvCursor.h"

#include "CsvTypeGuess.h"

CsvCursor::CsvCursor(std::shared_ptr<const CsvLayout> layout)
    : m_layout(std::move(layout)), m_parser(m_layout->path)
{
    m_parser.setDelimiter(m_layout->delimiter);
    m_parser.readRecord(m_fields, m_count);
}

bool CsvCursor::next()
{
    return m_parser.readRecord(m_fields, m_count);
}

QVariant CsvCursor::value(int column)
{
    // Fields missing from a short record read as NULL.
    if (column >= m_count)
        return {};
    const QByteArray &field = m_fields[column];
    return CsvTypeGuess::convert(field.constData(), field.size(), m_layout->columns[column].type);
}
