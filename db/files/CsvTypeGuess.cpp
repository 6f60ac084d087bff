/*
 * Guesses a CSV column's type from its values and later converts single fields to that type. add()
 * keeps one flag per candidate type, and the first non-blank value that fails a candidate's parser
 * clears its flag for good. type() returns the first candidate still standing, in the order
 * integer, float, date, timestamp. convert() reads dates with the same parseTimestamp that judged
 * them.
 */
#include "CsvTypeGuess.h"

#include "CodePage.h"

#include <QDateTime>
#include <charconv>
#include <limits>

namespace {

void trim(const char *&begin, const char *&end)
{
    while (begin < end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits with an optional minus and no leading zero.
bool parseInteger(const char *begin, const char *end, qint64 &value)
{
    // '0' and '-0' pass, while '007' and '-01' do not; from_chars refuses a leading '+'. A value
    // beyond 64 bits fails here as out of range and is then tried as a float.
    const char *digits = begin < end && *begin == '-' ? begin + 1 : begin;
    if (digits == end || (*digits == '0' && end - digits > 1))
        return false;
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// -?digits(.digits)?([eE][+-]?digits)?, the whole part without a leading zero.
bool parseFloat(const char *begin, const char *end, double &value)
{
    // The whole part needs at least one digit and no leading zero, so '.5' and '01.5' are refused
    // while '0.5' and '1e6' pass.
    const char *p = begin < end && *begin == '-' ? begin + 1 : begin;
    const char *whole = p;
    while (p < end && isDigit(*p))
        ++p;
    if (p == whole || (*whole == '0' && p - whole > 1))
        return false;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == end;
}

bool readNumber(const char *&p, const char *end, int digits, int &value)
{
    value = 0;
    // Takes exactly the given number of digits, so a one-digit month fails.
    for (int i = 0; i < digits; ++i, ++p) {
        if (p >= end || !isDigit(*p))
            return false;
        value = value * 10 + (*p - '0');
    }
    return true;
}

bool parseDate(const char *&p, const char *end, QDate &date)
{
    int year, month, day;
    if (!readNumber(p, end, 4, year) || p >= end || *p++ != '-' || !readNumber(p, end, 2, month) ||
        p >= end || *p++ != '-' || !readNumber(p, end, 2, day))
        return false;
    // QDate rejects a day past the end of its month.
    date = QDate(year, month, day);
    return date.isValid();
}

// A date with an optional time; hasTime tells whether the time was there.
bool parseTimestamp(const char *begin, const char *end, QDateTime &value, bool &hasTime)
{
    const char *p = begin;
    QDate date;
    if (!parseDate(p, end, date))
        return false;
    // A bare date becomes midnight UTC with hasTime false.
    hasTime = p < end;
    if (!hasTime) {
        value = QDateTime(date, QTime(0, 0), Qt::UTC);
        return true;
    }
    if (*p != ' ' && *p != 'T')
        return false;
    ++p;
    int hour, minute, second = 0, millisecond = 0;
    if (!readNumber(p, end, 2, hour) || p >= end || *p++ != ':' || !readNumber(p, end, 2, minute))
        return false;
    if (p < end && *p == ':') {
        ++p;
        if (!readNumber(p, end, 2, second))
            return false;
        if (p < end && *p == '.') {
            ++p;
            // Each fraction digit weighs a tenth of the one before: '.5' gives 500 ms and '.25'
            // gives 250, and from the fourth digit on, scale is 0, so those digits add nothing.
            int scale = 100;
            const char *fraction = p;
            for (; p < end && isDigit(*p); ++p, scale /= 10)
                millisecond += (*p - '0') * scale;
            if (p == fraction)
                return false;
        }
    }
    if (p < end && *p == 'Z')
        ++p;
    const QTime time(hour, minute, second, millisecond);
    if (p != end || !time.isValid())
        return false;
    // Both forms come out in UTC; a trailing Z changes nothing.
    value = QDateTime(date, time, Qt::UTC);
    return true;
}

} // namespace

void CsvTypeGuess::add(const char *text, qsizetype size)
{
    const char *begin = text;
    const char *end = text + size;
    trim(begin, end);
    // Blank values return before m_seen is set, so they rule out no type, and a column of only
    // blanks stays text.
    if (begin == end)
        return;
    m_seen = true;
    if (m_integer || m_float) {
        qint64 integer;
        double number;
        // Once a value fails as an integer, only float is tested for it and for later values; an
        // integer that passes here would also pass parseFloat.
        if (m_integer && parseInteger(begin, end, integer)) {
            m_wide = m_wide || integer < std::numeric_limits<qint32>::min() ||
                     integer > std::numeric_limits<qint32>::max();
        } else {
            m_integer = false;
            m_float = m_float && parseFloat(begin, end, number);
        }
    }
    if (m_timestamp) {
        QDateTime timestamp;
        bool hasTime = false;
        m_timestamp = parseTimestamp(begin, end, timestamp, hasTime);
        // m_time stays set once any value has a time, and m_date holds only while every value so
        // far is a bare date, so a column mixing both gives ftDateTime.
        m_time = m_time || hasTime;
        m_date = m_timestamp && !m_time;
    }
}

TFieldType CsvTypeGuess::type() const
{
    if (!m_seen)
        return ftString;
    if (m_integer)
        return m_wide ? ftLargeint : ftInteger;
    if (m_float)
        return ftFloat;
    if (m_date)
        return ftDate;
    if (m_timestamp)
        return ftDateTime;
    return ftString;
}

QVariant CsvTypeGuess::convert(const char *text, qsizetype size, TFieldType type)
{
    // An empty field is NULL for every type, but a text field of blanks keeps them, because text
    // is not trimmed.
    if (size == 0)
        return {};
    if (type == ftString)
        return CodePage().decode(text, size);
    const char *begin = text;
    const char *end = text + size;
    trim(begin, end);
    if (begin == end)
        return {};
    switch (type) {
    case ftInteger:
    case ftLargeint: {
        qint64 integer = 0;
        // Both integer types come out as qint64.
        std::from_chars(begin, end, integer);
        return integer;
    }
    case ftFloat: {
        double number = 0;
        std::from_chars(begin, end, number);
        return number;
    }
    case ftDate:
    case ftDateTime: {
        QDateTime timestamp;
        bool hasTime = false;
        parseTimestamp(begin, end, timestamp, hasTime);
        // ftDate keeps only the date part of the midnight timestamp.
        if (type == ftDate)
            return timestamp.date();
        return timestamp;
    }
    default:
        return CodePage().decode(text, size);
    }
}
