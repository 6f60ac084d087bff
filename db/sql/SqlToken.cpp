/*
 * Tests a token against a keyword or operator and strips the quotes from a quoted token.
 */
#include "SqlToken.h"

bool SqlToken::isWord(QLatin1StringView keyword) const
{
    return kind == Word && text.compare(keyword, Qt::CaseInsensitive) == 0;
}

bool SqlToken::isOperator(QLatin1StringView op) const
{
    return kind == Operator && text == op;
}

QString SqlToken::unquoted() const
{
    // A one-character token, such as a lone quote, has no inner text and is returned unchanged.
    if (text.size() < 2)
        return text;
    switch (kind) {
    case String:
    case Identifier: {
        const QChar quote = text.front();
        // An unterminated quote runs to the end of the text.
        const bool closed = text.size() >= 2 && text.back() == quote;
        QString inner = text.mid(1, text.size() - (closed ? 2 : 1));
        // Only the token's own quote is undone, so 'O''Brien' gives O'Brien.
        return inner.replace(QString(2, quote), QString(quote));
    }
    case Bracketed:
        // Brackets have no escape, so the inner text is taken as it stands.
        return text.mid(1, text.size() - (text.back() == QLatin1Char(']') ? 2 : 1));
    default:
        return text;
    }
}
