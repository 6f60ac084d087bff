#pragma once

#include "SqlToken.h"

#include <QVector>

// Splits an SQL text into tokens that cover it without gaps, so that joining
// their texts gives the text back. Never fails: an unterminated quote or
// comment runs to the end of the text and is left for the engine to reject.
class SqlTokenizer {
public:
    static QVector<SqlToken> tokenize(const QString &sql);
};
