/*
 * Turns rows into a table for a terminal. Each value is made into one line of text. The first rows
 * wait in m_waiting while the column widths grow to fit them. writeHead then prints the names, a
 * dashed rule and the waiting rows, either after kRowsForWidths rows or at end(). Later rows are
 * written at once with the widths fixed.
 */
#include "TextTableRowWriter.h"

#include "RunOutput.h"

namespace {

// A value on one line: line breaks and tabs of texts become blanks.
QString cellText(const QVariant &value)
{
    if (RunOutput::hasPlainForm(value))
        return QString::fromUtf8(RunOutput::plainForm(value));
    QString text = value.toString();
    for (QChar &c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    return text;
}

} // namespace

void TextTableRowWriter::begin(const QVector<ColumnInfo> &columns)
{
    for (const ColumnInfo &column : columns) {
        m_names.append(column.name);
        m_rightAligned.append(isNumericFieldType(column.type));
        // Widths start at the length of the column name, so a heading always fits its column.
        m_widths.append(int(column.name.size()));
    }
}

void TextTableRowWriter::row(const QVector<QVariant> &values)
{
    QStringList cells;
    for (const QVariant &value : values)
        cells.append(cellText(value));
    if (m_headWritten) {
        writeLine(cells);
        return;
    }
    // A row may have no more cells than begin() had columns, because m_widths and m_rightAligned
    // are indexed by cell position.
    for (int i = 0; i < cells.size(); ++i)
        m_widths[i] = std::max(m_widths[i], int(cells[i].size()));
    m_waiting.append(cells);
    if (m_waiting.size() >= kRowsForWidths)
        writeHead();
}

void TextTableRowWriter::end()
{
    if (!m_headWritten)
        writeHead();
}

void TextTableRowWriter::writeHead()
{
    m_headWritten = true;
    writeLine(m_names);
    QStringList rule;
    for (int width : m_widths)
        rule.append(QString(width, u'-'));
    writeLine(rule);
    for (const QStringList &cells : std::as_const(m_waiting))
        writeLine(cells);
    m_waiting.clear();
}

void TextTableRowWriter::writeLine(const QStringList &cells)
{
    QString line;
    for (int i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += QLatin1String("  ");
        // The last column is not padded when it is left-aligned, so lines end without trailing
        // blanks.
        const bool last = i + 1 == cells.size();
        if (m_rightAligned[i])
            line += cells[i].rightJustified(m_widths[i]);
        else
            line += last ? cells[i] : cells[i].leftJustified(m_widths[i]);
    }
    m_output.appendText(line);
    m_output.append('\n');
    m_output.rowDone();
}
