#pragma once

#include "core/ShortString.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <type_traits>

class TTable;

// The records of a query definition. They are stored and streamed byte for
// byte, so their layouts are fixed: packed, no padding, the sizes checked below.
// Text fields hold UTF-8; byte fields hold the codes of the enums further down
// but are kept as plain bytes, since a file may carry any value.

#pragma pack(push, 1)

// One table of the query (list WQTables, found by Alias).
struct TWQTableRec {
    // An alias name, or a folder holding the table file; a folder ends in / or \.
    ShortString<255> DatabaseName;
    // The table as the alias lists it, or the file name with its extension.
    ShortString<50> TableName;
    // The table's name inside the query; every other record refers to it by this.
    ShortString<50> Alias;
};

// A link drawn between two table fields (list WQTableLinks).
struct TWQLinkRec {
    std::uint8_t LinkType; // TWQLinkType
    ShortString<50> FromAlias;
    ShortString<50> FromField; // bare field name; the SQL builder adds the quotes
    ShortString<50> ToAlias;
    ShortString<50> ToField;
};

// One output column (list WQFields, found by ColumnName).
struct TWQFieldRec {
    // As written into the select list, e.g. T1.'Name' or SUM (T1.'Amount').
    ShortString<255> Expression;
    // Written after " AS "; empty writes no AS part.
    ShortString<50> ColumnName;
};

// One WHERE criterion (list WQCriterias, found by Column).
struct TWQCriteriaRec {
    ShortString<50> Column;   // the ColumnName of an output column, written verbatim
    std::uint8_t Operator;    // TWQCriteriaOperator
    ShortString<255> Value1;  // SQL literal text, written verbatim
    ShortString<255> Value2;  // used by the two between operators only
    std::uint8_t Conjunction; // TWQConjunction: how it joins the criterion before it
};

// One GROUP BY entry (list WQGroups, found by Column).
struct TWQGroupRec {
    ShortString<50> Column;
};

// One ORDER BY entry (list WQSorts, found by Column).
struct TWQSortRec {
    std::uint8_t Direction; // TWQSortDirection; other values write no keyword
    ShortString<50> Column;
};

#pragma pack(pop)

// The query editor's cache of one opened table (list OpenTables, found by
// Alias). Never streamed or saved, so it keeps its natural layout. The editor
// creates and frees Table and FieldNames; the list frees only the record.
struct TWQOpenTableRec {
    ShortString<50> Alias;
    TTable *Table;
    QStringList *FieldNames; // sorted when the entry is made
};

enum TWQLinkType : std::uint8_t {
    lkEqual,
    lkGreater,
    lkLess,
    lkGreaterEqual,
    lkLessEqual,
    lkNotEqual,
    lkLeftOuter,
    lkRightOuter,
};

enum TWQCriteriaOperator : std::uint8_t {
    coNone, // nothing chosen yet
    coEqual,
    coNotEqual,
    coLess,
    coLessEqual,
    coGreater,
    coGreaterEqual,
    coBetween,
    coBetweenEqual,
    coIsNotNull,
    coIsNull,
    coIn,
    coLike,
    coNotLike,
};

enum TWQConjunction : std::uint8_t {
    cjAnd,
    cjOr, // so is any value other than cjAnd
};

enum TWQSortDirection : std::uint8_t {
    sdAscending,
    sdDescending,
};

static_assert(sizeof(TWQTableRec) == 358);
static_assert(sizeof(TWQLinkRec) == 205);
static_assert(sizeof(TWQFieldRec) == 307);
static_assert(sizeof(TWQCriteriaRec) == 565);
static_assert(sizeof(TWQGroupRec) == 51);
static_assert(sizeof(TWQSortRec) == 52);

static_assert(offsetof(TWQTableRec, TableName) == 256 && offsetof(TWQTableRec, Alias) == 307);
static_assert(offsetof(TWQLinkRec, FromField) == 52 && offsetof(TWQLinkRec, ToField) == 154);
static_assert(offsetof(TWQFieldRec, ColumnName) == 256);
static_assert(offsetof(TWQCriteriaRec, Value1) == 52 && offsetof(TWQCriteriaRec, Value2) == 308 &&
              offsetof(TWQCriteriaRec, Conjunction) == 564);
static_assert(offsetof(TWQSortRec, Column) == 1);

// The list copies records with memcpy.
static_assert(std::is_trivially_copyable_v<TWQTableRec> &&
              std::is_trivially_copyable_v<TWQLinkRec> &&
              std::is_trivially_copyable_v<TWQFieldRec> &&
              std::is_trivially_copyable_v<TWQCriteriaRec> &&
              std::is_trivially_copyable_v<TWQGroupRec> &&
              std::is_trivially_copyable_v<TWQSortRec> &&
              std::is_trivially_copyable_v<TWQOpenTableRec>);
