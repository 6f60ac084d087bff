#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

// Splits a CSV file into records by RFC 4180: fields separated by the
// delimiter, records by CRLF or LF; a field in double quotes may hold the
// delimiter, line breaks and doubled quotes. Lenient where files often stray:
// a quote inside an unquoted field is kept, text after a closing quote is kept,
// blank lines are skipped. A UTF-8 byte-order mark is dropped.
class CsvParser {
public:
    // Raises DatabaseError when the file can't be opened.
    explicit CsvParser(const QString &path);

    void setDelimiter(char delimiter) { m_delimiter = delimiter; }

    // Reads the next record into fields[0 .. count); false at the end.
    // Raises DatabaseError for a quoted field that is never closed.
    bool readRecord(QVector<QByteArray> &fields, int &count);
    // The line on which the last record read starts (1-based).
    qint64 recordLine() const { return m_recordLine; }

    // The delimiter the first line uses: ',' unless it holds none but
    // holds ';' or a tab. Reads from the start of the file.
    char sniffDelimiter();

private:
    int get()
    {
        if (m_pos < m_buffer.size())
            return uchar(m_buffer[m_pos++]);
        return refill() ? uchar(m_buffer[m_pos++]) : -1;
    }
    bool refill();
    void rewind();

    QString m_path;
    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    char m_delimiter = ',';
    qint64 m_line = 1;
    qint64 m_recordLine = 0;
    // A byte read ahead after a CR, or -2 for none.
    int m_pending = -2;
};
