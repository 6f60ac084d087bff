#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

// The form in which the local engine keeps dates and times: ISO 8601 text
// ("1999-12-31", "22:15:00", "1999-12-31 22:15:00"), which sorts and compares
// in time order and is what SQLite's own date functions read and write.
// Milliseconds are written only when they are not zero.
namespace StoredDateTime {

// Room enough for any of the forms below.
constexpr int kMaxLength = 32;
// Write the form at out and return its end (no terminating zero).
char *writeDate(char *out, const QDate &date);
char *writeTime(char *out, const QTime &time);
char *writeDateTime(char *out, const QDateTime &dateTime);

QString fromDate(const QDate &date);
QString fromTime(const QTime &time);
QString fromDateTime(const QDateTime &dateTime);

// Read back; an invalid result when the text is not in the stored form.
// A timestamp's date alone reads as midnight, and "T" may separate date and time.
QDate toDate(QByteArrayView text);
QTime toTime(QByteArrayView text);
QDateTime toDateTime(QByteArrayView text);

} // namespace StoredDateTime
