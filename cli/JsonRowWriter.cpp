/*
 * Writes rows as a JSON array, one object per row, into a RunOutput. begin keeps the column names,
 * since every row repeats them as keys; row writes each value by its type, and end closes the
 * array. Strings are copied in runs between the characters that need escaping.
 */
#include "JsonRowWriter.h"

#include "RunOutput.h"

#include <cmath>

void JsonRowWriter::string(QStringView text)
{
    m_output.append('"');
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Only control characters, the quote and the backslash are escaped; everything else,
        // including non-ASCII, is written as UTF-8.
        if (c >= 0x20 && c != u'"' && c != u'\\')
            continue;
        m_output.appendText(text.sliced(plainFrom, i - plainFrom));
        plainFrom = i + 1;
        switch (c) {
        case u'"':
            m_output.append("\\\"");
            break;
        case u'\\':
            m_output.append("\\\\");
            break;
        case u'\n':
            m_output.append("\\n");
            break;
        case u'\r':
            m_output.append("\\r");
            break;
        case u'\t':
            m_output.append("\\t");
            break;
        default: {
            static const char hex[] = "0123456789abcdef";
            const char escape[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            m_output.append(QByteArrayView(escape, sizeof escape));
        }
        }
    }
    m_output.appendText(text.sliced(plainFrom));
    m_output.append('"');
}

void JsonRowWriter::begin(const QVector<ColumnInfo> &columns)
{
    // Names are indexed by column in row, which assumes each row has no more values than there are
    // columns.
    for (const ColumnInfo &column : columns)
        m_names.append(column.name);
    m_output.append('[');
}

void JsonRowWriter::row(const QVector<QVariant> &values)
{
    // Every object starts on its own line, with a comma before all but the first.
    m_output.append(m_firstRow ? "\n{" : ",\n{");
    m_firstRow = false;
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            m_output.append(',');
        string(m_names[i]);
        m_output.append(':');
        const QVariant &value = values[i];
        switch (value.typeId()) {
        case QMetaType::UnknownType:
            m_output.append("null");
            break;
        case QMetaType::QString:
            string(*static_cast<const QString *>(value.constData()));
            break;
        case QMetaType::Bool:
            // Written directly, because the plain form of a bool is True or False, which is not
            // JSON.
            m_output.append(value.toBool() ? "true" : "false");
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            // NaN and infinities have no JSON form, so they become null.
            if (std::isfinite(value.toDouble()))
                m_output.appendPlain(value);
            else
                m_output.append("null");
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            m_output.appendPlain(value);
            break;
        case QMetaType::QDate:
        case QMetaType::QTime:
        case QMetaType::QDateTime:
        case QMetaType::QByteArray:
            // The plain form is written unescaped between quotes.
            m_output.append('"');
            m_output.appendPlain(value);
            m_output.append('"');
            break;
        default:
            string(value.toString());
            break;
        }
    }
    m_output.append('}');
    m_output.rowDone();
}

void JsonRowWriter::end()
{
    // With no rows the output is []; otherwise the closing bracket goes on its own line.
    m_output.append(m_firstRow ? "]\n" : "\n]\n");
}
