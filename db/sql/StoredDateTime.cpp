/*
 * Writes dates and times as ISO 8601 text into a caller's buffer and parses that text back,
 * checking separators at fixed offsets and digits one by one. The from* functions run the writers
 * on a stack buffer of kMaxLength.
 */
#include "StoredDateTime.h"

#include <charconv>
#include <cstdlib>

namespace {

// Reads `count` digits at text[pos]; -1 when any is not a digit.
int digits(QByteArrayView text, qsizetype pos, int count)
{
    if (pos + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

QDate dateAt(QByteArrayView text)
{
    // Only the first ten characters are read here; toDate demands exactly ten, and toDateTime
    // allows a time after them.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return {};
    // A field that is not all digits comes back as -1, so the QDate is invalid instead of raising
    // an error.
    return QDate(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
}

// "hh:mm:ss" optionally followed by ".fff..." (only the first three digits count).
QTime timeAt(QByteArrayView text)
{
    if (text.size() < 8 || text[2] != ':' || text[5] != ':')
        return {};
    int ms = 0;
    if (text.size() > 8) {
        if (text[8] != '.')
            return {};
        // Each fraction digit weighs a tenth of the one before and digits past the third weigh 0:
        // '.5' gives 500 ms, '.1234' gives 123.
        int scale = 100;
        for (qsizetype i = 9; i < text.size(); ++i) {
            const char c = text[i];
            if (c < '0' || c > '9')
                return {};
            ms += scale * (c - '0');
            scale /= 10;
        }
    }
    return QTime(digits(text, 0, 2), digits(text, 3, 2), digits(text, 6, 2), ms);
}

char *writeDigits(char *out, int value, int width)
{
    char text[12];
    const char *end = std::to_chars(text, text + sizeof text, value).ptr;
    // Pads with zeros up to width but never truncates: 7 at width 2 is '07', and 12345 at width 4
    // stays '12345'.
    for (qsizetype pad = width - (end - text); pad > 0; --pad)
        *out++ = '0';
    for (const char *c = text; c < end; ++c)
        *out++ = *c;
    return out;
}

} // namespace

namespace StoredDateTime {

char *writeDate(char *out, const QDate &date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day); // one calendar computation, not three
    // A negative year is written as its sign and then its padded absolute value, so year -44
    // becomes '-0044'.
    if (year < 0)
        *out++ = '-';
    out = writeDigits(out, std::abs(year), 4);
    *out++ = '-';
    out = writeDigits(out, month, 2);
    *out++ = '-';
    return writeDigits(out, day, 2);
}

char *writeTime(char *out, const QTime &time)
{
    out = writeDigits(out, time.hour(), 2);
    *out++ = ':';
    out = writeDigits(out, time.minute(), 2);
    *out++ = ':';
    out = writeDigits(out, time.second(), 2);
    if (time.msec()) {
        *out++ = '.';
        // Milliseconds are always three digits, so 5 ms is written '.005'.
        out = writeDigits(out, time.msec(), 3);
    }
    return out;
}

char *writeDateTime(char *out, const QDateTime &dateTime)
{
    out = writeDate(out, dateTime.date());
    *out++ = ' ';
    return writeTime(out, dateTime.time());
}

QString fromDate(const QDate &date)
{
    char text[kMaxLength];
    return QString::fromLatin1(text, writeDate(text, date) - text);
}

QString fromTime(const QTime &time)
{
    char text[kMaxLength];
    return QString::fromLatin1(text, writeTime(text, time) - text);
}

QString fromDateTime(const QDateTime &dateTime)
{
    char text[kMaxLength];
    return QString::fromLatin1(text, writeDateTime(text, dateTime) - text);
}

QDate toDate(QByteArrayView text)
{
    return text.size() == 10 ? dateAt(text) : QDate();
}

QTime toTime(QByteArrayView text)
{
    return timeAt(text);
}

QDateTime toDateTime(QByteArrayView text)
{
    const QDate date = dateAt(text);
    if (!date.isValid())
        return {};
    // A bare date reads as midnight UTC.
    if (text.size() == 10)
        return QDateTime(date, QTime(0, 0), Qt::UTC);
    // Position 10 must separate date from time, and everything from position 11 on must pass
    // timeAt.
    if (text[10] != ' ' && text[10] != 'T')
        return {};
    const QTime time = timeAt(text.sliced(11));
    return time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

} // namespace StoredDateTime
