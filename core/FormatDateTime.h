#pragma once

#include <QDateTime>
#include <QString>

// Formats a date and time with the class library's pattern letters, case
// ignored: d dd ddd dddd, m mm mmm mmmm (minutes right after h or before s),
// yy yyyy, h hh, n nn, s ss, z zzz, am/pm and a/p (switching h to 12 hours),
// "/" and ":" as the date and time separators, text in "..." or '...' as is.
QString FormatDateTime(const QString &pattern, const QDateTime &value);
