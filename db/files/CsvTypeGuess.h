#pragma once

#include "db/FieldType.h"

#include <QByteArray>
#include <QVariant>

// The type of a CSV column, guessed from every value it holds: ftInteger (or
// ftLargeint past 32 bits), ftFloat, ftDate (YYYY-MM-DD), ftDateTime
// (YYYY-MM-DD HH:MM[:SS[.fff]], 'T' allowed for the blank, 'Z' after it), else
// ftString. Empty values are NULL and count for every type; an integer with a
// leading zero ("007") is text, since reading it as a number would lose the zero.
class CsvTypeGuess {
public:
    void add(const char *text, qsizetype size);
    TFieldType type() const;

    // A value of the column's type; NULL when empty. Numbers and dates may
    // carry blanks around them.
    static QVariant convert(const char *text, qsizetype size, TFieldType type);

private:
    bool m_seen = false;
    bool m_integer = true;
    bool m_wide = false;
    bool m_float = true;
    bool m_date = true;
    bool m_timestamp = true;
    bool m_time = false;
};
