/*
 * Formats a date and time from a pattern in two steps. tokenize splits the pattern into literal
 * text and runs of one pattern letter, upper-cased, with AM/PM and A/P as whole tokens.
 * FormatDateTime first checks all tokens for an AM/PM or A/P marker that switches hours to 12-hour
 * form, then writes each token in turn. Day and month names come from the C locale, so the output
 * does not follow the system language.
 */
#include "FormatDateTime.h"

#include <QLocale>

namespace {

struct Token {
    QString text;  // the pattern letters, upper-cased
    bool literal = false;
};

QList<Token> tokenize(const QString &pattern)
{
    QList<Token> tokens;
    int i = 0;
    const int n = int(pattern.size());
    while (i < n) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A quote that is never closed runs to the end of the pattern; i = end + 1 then passes
            // n and ends the loop.
            int end = int(pattern.indexOf(c, i + 1));
            if (end < 0)
                end = n;
            tokens.append({pattern.mid(i + 1, end - i - 1), true});
            i = end + 1;
            continue;
        }
        // AM/PM is tested before single letters, so its M is not read as a month or as minutes.
        if (pattern.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            tokens.append({QStringLiteral("AM/PM"), false});
            i += 5;
            continue;
        }
        if (pattern.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            tokens.append({QStringLiteral("A/P"), false});
            i += 3;
            continue;
        }
        const QChar upper = c.toUpper();
        if (QStringLiteral("DMYHNSZ").contains(upper)) {
            int j = i;
            while (j < n && pattern[j].toUpper() == upper)
                ++j;
            // A run of one letter becomes a single token whose length picks the form, e.g. "yyyy"
            // gives "YYYY" with len 4.
            tokens.append({QString(j - i, upper), false});
            i = j;
            continue;
        }
        // Any other character, separators included, is copied unchanged.
        tokens.append({QString(c), true});
        ++i;
    }
    return tokens;
}

QString twoDigits(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString FormatDateTime(const QString &pattern, const QDateTime &value)
{
    const QList<Token> tokens = tokenize(pattern);
    bool twelveHour = false;
    for (const Token &t : tokens)
        if (!t.literal && (t.text == QLatin1String("AM/PM") || t.text == QLatin1String("A/P")))
            twelveHour = true;

    const QDate date = value.date();
    const QTime time = value.time();
    const QLocale c = QLocale::c();
    QString out;
    bool afterHour = false;
    for (int k = 0; k < tokens.size(); ++k) {
        const Token &t = tokens[k];
        if (t.literal) {
            out += t.text;
            continue;
        }
        const QChar kind = t.text[0];
        const int len = int(t.text.size());
        bool minutes = false;
        // One or two Ms mean minutes when the previous pattern token was an hour or the next
        // pattern token is seconds. So "hh:mm" gives minutes and "mm/dd" gives the month.
        if (kind == QLatin1Char('M') && len <= 2) {
            // "mm" means minutes right after an hour or right before seconds.
            bool beforeSeconds = false;
            for (int j = k + 1; j < tokens.size(); ++j) {
                if (tokens[j].literal)
                    continue;
                beforeSeconds = tokens[j].text[0] == QLatin1Char('S');
                break;
            }
            minutes = afterHour || beforeSeconds;
        }
        if (kind == QLatin1Char('D')) {
            if (len == 1) out += QString::number(date.day());
            else if (len == 2) out += twoDigits(date.day());
            else if (len == 3) out += c.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else out += c.dayName(date.dayOfWeek(), QLocale::LongFormat);
        } else if (kind == QLatin1Char('M') && !minutes) {
            if (len == 1) out += QString::number(date.month());
            else if (len == 2) out += twoDigits(date.month());
            else if (len == 3) out += c.monthName(date.month(), QLocale::ShortFormat);
            else out += c.monthName(date.month(), QLocale::LongFormat);
        } else if (kind == QLatin1Char('M') || kind == QLatin1Char('N')) {
            out += len == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
        } else if (kind == QLatin1Char('Y')) {
            // Two Ys or fewer print the year mod 100 in two digits, e.g. 2024 gives 24; more Ys
            // pad the year to four digits.
            out += len <= 2 ? twoDigits(date.year() % 100)
                            : QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
        } else if (kind == QLatin1Char('H')) {
            int hour = time.hour();
            if (twelveHour) {
                // In 12-hour form hour 0 becomes 12 and 13 becomes 1, e.g. 00:30 prints 12 and
                // 13:05 prints 1.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += len == 1 ? QString::number(hour) : twoDigits(hour);
        } else if (kind == QLatin1Char('S')) {
            out += len == 1 ? QString::number(time.second()) : twoDigits(time.second());
        } else if (kind == QLatin1Char('Z')) {
            // Z or ZZ prints milliseconds unpadded, e.g. 7; three or more Zs pad to 007.
            out += len < 3 ? QString::number(time.msec())
                           : QString::number(time.msec()).rightJustified(3, QLatin1Char('0'));
        } else if (t.text == QLatin1String("AM/PM")) {
            out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
        } else if (t.text == QLatin1String("A/P")) {
            out += time.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
        }
        // Literal tokens skip this line through continue, so afterHour still holds across a
        // separator such as ':' between hh and mm.
        afterHour = kind == QLatin1Char('H');
    }
    return out;
}
