/*
 * Writes rows as CSV or TSV into a RunOutput, choosing the separator and line end once in the
 * constructor. begin sends column names through the same text escaping as values; row picks for
 * each value between that escaping, RunOutput's plain form and toString. Texts are copied in runs
 * between the characters that need escaping rather than one character at a time.
 */
#include "DelimitedRowWriter.h"

#include "RunOutput.h"

DelimitedRowWriter::DelimitedRowWriter(RunOutput &output, Style style)
    : RowWriter(output), m_style(style), m_separator(style == Style::Csv ? ',' : '\t'),
      m_lineEnd(style == Style::Csv ? QByteArrayView("\r\n") : QByteArrayView("\n"))
{
}

void DelimitedRowWriter::text(QStringView value)
{
    // TSV never quotes; each special character becomes a two-character escape, so a, tab, b is
    // written a\tb.
    if (m_style == Style::Tsv) {
        qsizetype plainFrom = 0;
        for (qsizetype i = 0; i < value.size(); ++i) {
            const char16_t c = value[i].unicode();
            const char *escape = c == u'\t'   ? "\\t"
                                 : c == u'\n' ? "\\n"
                                 : c == u'\r' ? "\\r"
                                 : c == u'\\' ? "\\\\"
                                              : nullptr;
            if (!escape)
                continue;
            m_output.appendText(value.sliced(plainFrom, i - plainFrom));
            m_output.append(QByteArrayView(escape));
            plainFrom = i + 1;
        }
        m_output.appendText(value.sliced(plainFrom));
        return;
    }
    // The whole text is scanned first, because quoting must be known before the opening quote is
    // written.
    bool quote = value.isEmpty(); // "" tells an empty text from NULL
    for (const QChar c : value) {
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r') {
            quote = true;
            break;
        }
    }
    if (!quote) {
        m_output.appendText(value);
        return;
    }
    m_output.append('"');
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'"') {
            // The slice ends with the quote itself and one more quote follows, doubling it: he
            // said "hi" becomes "he said ""hi""".
            m_output.appendText(value.sliced(plainFrom, i + 1 - plainFrom));
            m_output.append('"');
            plainFrom = i + 1;
        }
    }
    m_output.appendText(value.sliced(plainFrom));
    m_output.append('"');
}

void DelimitedRowWriter::begin(const QVector<ColumnInfo> &columns)
{
    for (int i = 0; i < columns.size(); ++i) {
        if (i > 0)
            m_output.append(m_separator);
        text(columns[i].name);
    }
    m_output.append(m_lineEnd);
}

void DelimitedRowWriter::row(const QVector<QVariant> &values)
{
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            m_output.append(m_separator);
        const QVariant &value = values[i];
        // A string goes straight to the escaping without a copy; NULL has a plain form that writes
        // nothing, giving an empty field.
        if (value.typeId() == QMetaType::QString)
            text(*static_cast<const QString *>(value.constData()));
        else if (RunOutput::hasPlainForm(value))
            m_output.appendPlain(value);
        else
            text(value.toString());
    }
    m_output.append(m_lineEnd);
    // Called once per row, after its line end.
    m_output.rowDone();
}
