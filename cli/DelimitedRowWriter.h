#pragma once

#include "RowWriter.h"

// CSV by RFC 4180 (a header row, fields quoted when they hold a comma, a quote
// or a line break, quotes doubled, CRLF after each record, NULL as an empty
// field and an empty text as "") or TSV (tabs between fields, a line feed
// after each row, and tab, line feed, carriage return and backslash in texts
// written \t, \n, \r and \\).
class DelimitedRowWriter : public RowWriter {
public:
    enum class Style { Csv, Tsv };

    DelimitedRowWriter(RunOutput &output, Style style);

    void begin(const QVector<ColumnInfo> &columns) override;
    void row(const QVector<QVariant> &values) override;
    void end() override {}

private:
    void text(QStringView value);

    Style m_style;
    char m_separator;
    QByteArrayView m_lineEnd;
};
