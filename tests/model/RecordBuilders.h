/*
 * Builders for the fixed-size definition records. Each one value-initialises a record so every
 * field it does not set starts at zero, then assigns the given texts and codes. Tests pass the
 * result to a list's Add and compare lists byte for byte.
 */
#pragma once

#include "model/WQRecords.h"

// Whole records from texts, the way the editor pages and the file reader make them.

inline TWQTableRec tableRec(const QString &database, const QString &table, const QString &alias)
{
    TWQTableRec record{};
    record.DatabaseName.assign(database);
    record.TableName.assign(table);
    record.Alias.assign(alias);
    return record;
}

inline TWQLinkRec linkRec(std::uint8_t type, const QString &fromAlias, const QString &fromField,
                          const QString &toAlias, const QString &toField)
{
    TWQLinkRec record{};
    record.LinkType = type;
    record.FromAlias.assign(fromAlias);
    record.FromField.assign(fromField);
    record.ToAlias.assign(toAlias);
    record.ToField.assign(toField);
    return record;
}

inline TWQFieldRec fieldRec(const QString &expression, const QString &columnName)
{
    TWQFieldRec record{};
    record.Expression.assign(expression);
    record.ColumnName.assign(columnName);
    return record;
}

// value2 and conjunction default to an empty text and cjAnd, so most criteria need only a column,
// an operator and one value.
inline TWQCriteriaRec criteriaRec(const QString &column, std::uint8_t op, const QString &value1,
                                  const QString &value2 = {}, std::uint8_t conjunction = cjAnd)
{
    TWQCriteriaRec record{};
    record.Column.assign(column);
    record.Operator = op;
    record.Value1.assign(value1);
    record.Value2.assign(value2);
    record.Conjunction = conjunction;
    return record;
}

inline TWQGroupRec groupRec(const QString &column)
{
    TWQGroupRec record{};
    record.Column.assign(column);
    return record;
}

inline TWQSortRec sortRec(std::uint8_t direction, const QString &column)
{
    TWQSortRec record{};
    record.Direction = direction;
    record.Column.assign(column);
    return record;
}
