#pragma once

#include <QDate>
#include <QTime>
#include <optional>

// A date or time as the value picker writes it: 'MM/DD/YYYY', optionally with
// ' hh:mm:ss AM' (or PM, or a 24-hour time), or a time alone 'hh:mm:ss PM'.
// Seconds may be left out; one-digit months, days and hours are accepted.
struct DateLiteral {
    QDate date; // invalid for a time alone
    QTime time; // invalid when no time was written

    static std::optional<DateLiteral> parse(QStringView text);
};
