/*
 * Parses strings written as M/D/YYYY with an optional time, or a time alone, into a DateLiteral.
 * number and expect advance a shared position. parse tries the date part first; when it finds no
 * month followed by '/', it starts over at the beginning and reads a time.
 */
#include "DateLiteral.h"

namespace {

// Reads 1 to maxDigits digits at text[pos]; -1 when there is none.
int number(QStringView text, qsizetype &pos, int maxDigits)
{
    // Only ASCII digits count, since isDigit also accepts other scripts' digits. At most maxDigits
    // are read, so "123" with a limit of 2 gives 12 and leaves pos on the 3.
    int value = 0;
    int count = 0;
    while (pos < text.size() && count < maxDigits && text[pos].isDigit() &&
           text[pos].unicode() < 128) {
        value = value * 10 + (text[pos].unicode() - '0');
        ++pos;
        ++count;
    }
    return count ? value : -1;
}

bool expect(QStringView text, qsizetype &pos, QChar c)
{
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

std::optional<QTime> parseTime(QStringView text)
{
    qsizetype pos = 0;
    int hour = number(text, pos, 2);
    if (hour < 0 || !expect(text, pos, QLatin1Char(':')))
        return std::nullopt;
    const int minute = number(text, pos, 2);
    if (minute < 0)
        return std::nullopt;
    int second = 0;
    if (expect(text, pos, QLatin1Char(':'))) {
        second = number(text, pos, 2);
        if (second < 0)
            return std::nullopt;
    }
    // An AM or PM marker must follow a space and an hour of 1 to 12, so "3:00PM" fails. 12 AM
    // becomes 0, 12 PM stays 12 and 1 PM becomes 13.
    const QStringView marker = text.sliced(pos).trimmed();
    if (!marker.isEmpty()) {
        const bool am = marker.compare(QLatin1String("AM"), Qt::CaseInsensitive) == 0;
        const bool pm = marker.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0;
        if ((!am && !pm) || hour < 1 || hour > 12 || pos == text.size() || !text[pos].isSpace())
            return std::nullopt;
        hour = hour % 12 + (pm ? 12 : 0);
    }
    // QTime rejects out-of-range parts such as 25:00 or 10:61.
    const QTime time(hour, minute, second);
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

} // namespace

std::optional<DateLiteral> DateLiteral::parse(QStringView text)
{
    text = text.trimmed();
    DateLiteral literal;
    qsizetype pos = 0;
    const int month = number(text, pos, 2);
    if (month >= 0 && expect(text, pos, QLatin1Char('/'))) {
        const int day = number(text, pos, 2);
        if (day < 0 || !expect(text, pos, QLatin1Char('/')))
            return std::nullopt;
        const qsizetype yearStart = pos;
        const int year = number(text, pos, 4);
        // The year must have exactly four digits, so a two-digit year fails.
        if (pos - yearStart != 4)
            return std::nullopt;
        // QDate rejects impossible days such as month 2, day 30.
        literal.date = QDate(year, month, day);
        if (!literal.date.isValid())
            return std::nullopt;
        if (pos == text.size())
            return literal;
        if (!text[pos].isSpace())
            return std::nullopt;
    } else {
        // The month read may have moved pos, so a time alone restarts from 0: "12:30" reads 12,
        // finds no '/', and is parsed whole as a time.
        pos = 0;
    }
    const std::optional<QTime> time = parseTime(text.sliced(pos).trimmed());
    if (!time)
        return std::nullopt;
    literal.time = *time;
    return literal;
}
