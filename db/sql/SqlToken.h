#pragma once

#include <QString>

// One lexical unit of an SQL text. `begin` and `length` are in UTF-16 units of
// the text it came from; `text` is that slice.
struct SqlToken {
    enum Kind {
        Blank,      // spaces, tabs, line breaks
        Comment,    // -- up to the line break, or /* ... */
        String,     // '...' with '' inside
        Identifier, // "..." with "" inside, or `...`
        Bracketed,  // [...]
        Number,
        Word,     // letters of any script, digits, _ and $, not starting with a digit
        Operator, // punctuation: one character, or <= >= <> != == || << >> -> ->>
    };

    Kind kind = Blank;
    int begin = 0;
    int length = 0;
    QString text;

    bool isSignificant() const { return kind != Blank && kind != Comment; }
    bool isWord(QLatin1StringView keyword) const;
    bool isOperator(QLatin1StringView op) const;
    // A name token: a word, "identifier" or [bracketed].
    bool isName() const { return kind == Word || kind == Identifier || kind == Bracketed; }
    // The content of a quoted token with its quotes removed and doubled quotes
    // undone; other tokens as they stand.
    QString unquoted() const;
};
