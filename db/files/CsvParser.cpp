/*
 * Reads a CSV file byte by byte through a 64 KiB buffer. rewind returns to the start and skips a
 * byte-order mark; sniffDelimiter scans the first line and rewinds. readRecord then yields one
 * record per call, tracking line numbers for messages and carrying over a byte read after a lone
 * CR.
 */
#include "CsvParser.h"

#include "TableFile.h"
#include "core/Error.h"

namespace {

constexpr qint64 kChunk = 64 * 1024;

} // namespace

CsvParser::CsvParser(const QString &path) : m_path(path), m_file(path)
{
    openForReading(m_file);
    rewind();
}

void CsvParser::rewind()
{
    m_file.seek(0);
    m_buffer.clear();
    m_pos = 0;
    m_line = 1;
    // -2 marks no pending byte, since get() already uses -1 for end of file.
    m_pending = -2;
    // The mark is looked for only at the very start of the first chunk.
    if (refill() && m_buffer.startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
}

bool CsvParser::refill()
{
    m_buffer.resize(kChunk);
    const qint64 n = m_file.read(m_buffer.data(), kChunk);
    // A failed read returns -1; the size is clamped to 0, so the buffer ends up empty.
    m_buffer.resize(std::max<qint64>(n, 0));
    m_pos = 0;
    return n > 0;
}

char CsvParser::sniffDelimiter()
{
    bool quoted = false;
    int semicolons = 0;
    int tabs = 0;
    for (int c = get(); c != -1; c = get()) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            if (c == '\n' || c == '\r')
                break;
            if (c == ',') {
                // Any comma outside quotes on the first line makes the delimiter ',' whatever else
                // the line holds: a;b,c gives ','.
                semicolons = tabs = 0;
                break;
            }
            semicolons += c == ';';
            tabs += c == '\t';
        }
    }
    rewind();
    if (semicolons > 0)
        return ';';
    return tabs > 0 ? '\t' : ',';
}

bool CsvParser::readRecord(QVector<QByteArray> &fields, int &count)
{
    count = 0;
    // Leading line breaks are consumed here, so blank lines between records give no empty record
    // but still advance m_line.
    int c = m_pending != -2 ? m_pending : get();
    m_pending = -2;
    for (;;) {
        if (c == '\n') {
            ++m_line;
            c = get();
        } else if (c == '\r') {
            ++m_line;
            c = get();
            if (c == '\n')
                c = get();
        } else {
            break;
        }
    }
    if (c == -1)
        return false;
    m_recordLine = m_line;

    for (;;) {
        // fields only grows and each slot is resized to 0, so buffers are reused across records;
        // count says how many are valid.
        if (count == fields.size())
            fields.append(QByteArray());
        QByteArray &field = fields[count++];
        field.resize(0);
        if (c == '"') {
            for (;;) {
                c = get();
                if (c == -1) {
                    throw damagedTableFile(m_path,
                                           QStringLiteral("the quoted field that starts on line "
                                                          "%1 is never closed")
                                               .arg(m_recordLine));
                }
                if (c == '"') {
                    c = get();
                    // A doubled quote falls through and appends one quote. Any other byte closes
                    // the field, and the loop below takes what follows, so "ab"c reads as abc.
                    if (c != '"')
                        break;
                } else if (c == '\n') {
                    ++m_line;
                }
                field.append(char(c));
            }
        }
        while (c != m_delimiter && c != '\n' && c != '\r' && c != -1) {
            field.append(char(c));
            c = get();
        }
        if (c == m_delimiter) {
            c = get();
            continue;
        }
        if (c == '\r') {
            // A CR not followed by LF keeps the byte just read for the next call.
            c = get();
            if (c != '\n')
                m_pending = c;
        }
        if (c != -1)
            ++m_line;
        return true;
    }
}
