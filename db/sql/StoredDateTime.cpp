#include "StoredDateTime.h"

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
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return {};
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

QString timeText(const QTime &time)
{
    return time.toString(time.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
}

} // namespace

namespace StoredDateTime {

QString fromDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

QString fromTime(const QTime &time)
{
    return timeText(time);
}

QString fromDateTime(const QDateTime &dateTime)
{
    return fromDate(dateTime.date()) + QLatin1Char(' ') + timeText(dateTime.time());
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
    if (text.size() == 10)
        return QDateTime(date, QTime(0, 0), Qt::UTC);
    if (text[10] != ' ' && text[10] != 'T')
        return {};
    const QTime time = timeAt(text.sliced(11));
    return time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

} // namespace StoredDateTime
