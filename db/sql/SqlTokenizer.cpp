/*
 * Scans the SQL text left to right, picks each token's kind from its first character, and advances
 * to the end that the matching scanner reports. Each token starts where the previous one ended and
 * none is empty. Characters outside the Basic Multilingual Plane are read as whole surrogate
 * pairs, so no word or operator splits a pair.
 */
#include "SqlTokenizer.h"

namespace {

// The code point at i and its width in UTF-16 units.
char32_t codePointAt(const QString &text, int i, int &width)
{
    const QChar c = text[i];
    // An unpaired high surrogate is read as a single unit of width 1.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        width = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    width = 1;
    return c.unicode();
}

bool isWordStart(char32_t c)
{
    return c == U'_' || QChar::isLetter(c);
}

bool isWordPart(char32_t c)
{
    // Marks count inside a word, so combining accents stay with their letter; $ and digits may
    // follow the first character but cannot start a word.
    return c == U'_' || c == U'$' || QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isHexDigit(QChar c)
{
    return isDigit(c) || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
}

// Returns the index after the closing quote. A doubled quote is content, so 'it''s' is one token,
// and without a closing quote the token runs to the end.
int scanQuoted(const QString &text, int i, QChar quote)
{
    const int n = int(text.size());
    int j = i + 1;
    while (j < n) {
        if (text[j] == quote) {
            if (j + 1 < n && text[j + 1] == quote) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return n;
}

int scanNumber(const QString &text, int i)
{
    const int n = int(text.size());
    int j = i;
    // '0x' or '0X' starts a hex number; '0x' with no hex digits after it is still a two-character
    // number.
    if (text[j] == QLatin1Char('0') && j + 1 < n && text[j + 1].toLower() == QLatin1Char('x')) {
        j += 2;
        while (j < n && isHexDigit(text[j]))
            ++j;
        return j;
    }
    while (j < n && isDigit(text[j]))
        ++j;
    if (j < n && text[j] == QLatin1Char('.')) {
        ++j;
        while (j < n && isDigit(text[j]))
            ++j;
    }
    // The exponent is taken only when digits follow, so '1e' gives the number 1 and then the word
    // e, while '1e+5' is one number.
    if (j < n && (text[j] == QLatin1Char('e') || text[j] == QLatin1Char('E'))) {
        int k = j + 1;
        if (k < n && (text[k] == QLatin1Char('+') || text[k] == QLatin1Char('-')))
            ++k;
        if (k < n && isDigit(text[k])) {
            j = k;
            while (j < n && isDigit(text[j]))
                ++j;
        }
    }
    return j;
}

int operatorLength(const QString &text, int i)
{
    // Longer operators are tried first, so '->>' is not read as '->' followed by '>'.
    static const char *const longOperators[] = {
        "->>", "<=", ">=", "<>", "!=", "==", "||", "<<", ">>", "->"};
    for (const char *op : longOperators) {
        const QLatin1StringView view(op);
        if (QStringView(text).mid(i).startsWith(view))
            return int(view.size());
    }
    return 1;
}

} // namespace

QVector<SqlToken> SqlTokenizer::tokenize(const QString &sql)
{
    QVector<SqlToken> tokens;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        SqlToken::Kind kind;
        int end;
        int width = 1;
        const char32_t code = codePointAt(sql, i, width);
        if (c.isSpace()) {
            kind = SqlToken::Blank;
            end = i + 1;
            while (end < n && sql[end].isSpace())
                ++end;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            kind = SqlToken::Comment;
            // The line break is left out of the comment and starts the next Blank token, so line
            // breaks stay outside comments.
            end = int(sql.indexOf(QLatin1Char('\n'), i));
            if (end < 0)
                end = n;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            kind = SqlToken::Comment;
            end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            end = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('\'')) {
            kind = SqlToken::String;
            end = scanQuoted(sql, i, c);
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            kind = SqlToken::Identifier;
            end = scanQuoted(sql, i, c);
        } else if (c == QLatin1Char('[')) {
            kind = SqlToken::Bracketed;
            // The first ']' closes the name, since brackets have no escape.
            end = int(sql.indexOf(QLatin1Char(']'), i + 1));
            end = end < 0 ? n : end + 1;
        } else if (isDigit(c) || (c == QLatin1Char('.') && i + 1 < n && isDigit(sql[i + 1]))) {
            kind = SqlToken::Number;
            end = scanNumber(sql, i);
        } else if (isWordStart(code)) {
            kind = SqlToken::Word;
            end = i + width;
            while (end < n) {
                const char32_t next = codePointAt(sql, end, width);
                if (!isWordPart(next))
                    break;
                end += width;
            }
        } else {
            kind = SqlToken::Operator;
            // A non-letter character outside the Basic Multilingual Plane becomes one two-unit
            // operator token instead of two halves.
            end = i + (width == 2 ? 2 : operatorLength(sql, i));
        }
        tokens.append({kind, i, end - i, sql.mid(i, end - i)});
        i = end;
    }
    return tokens;
}
