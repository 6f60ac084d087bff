/*
 * Maps field types to SQLite column declarations and back. declaredType() scans kDeclarations for
 * the type. fieldTypeOfDeclared() first normalises the text: it uppercases it, drops everything
 * from the first parenthesis and collapses the blanks. It then tries exact names in kDeclarations,
 * then in kOtherNames, and last falls back to substring tests.
 */
#include "DeclaredType.h"

namespace {

// One name per field type, so each direction of the mapping is a linear scan of the tables below.
struct Declaration {
    TFieldType type;
    const char *name;
};

// The declarations of virtual table columns, one per field type.
const Declaration kDeclarations[] = {
    {ftString, "VARCHAR"},
    {ftSmallint, "SMALLINT"},
    {ftInteger, "INTEGER"},
    {ftWord, "WORD"},
    {ftBoolean, "BOOLEAN"},
    {ftFloat, "FLOAT"},
    {ftCurrency, "CURRENCY"},
    {ftBCD, "DECIMAL"},
    {ftDate, "DATE"},
    {ftTime, "TIME"},
    {ftDateTime, "TIMESTAMP"},
    {ftBytes, "BYTES BLOB"},
    {ftVarBytes, "VARBYTES BLOB"},
    {ftAutoInc, "AUTOINC INTEGER"},
    {ftBlob, "BLOB"},
    {ftMemo, "MEMO TEXT"},
    {ftGraphic, "GRAPHIC BLOB"},
    {ftFmtMemo, "FMTMEMO TEXT"},
    {ftParadoxOle, "PARADOXOLE BLOB"},
    {ftDBaseOle, "DBASEOLE BLOB"},
    {ftTypedBinary, "TYPEDBINARY BLOB"},
    {ftFixedChar, "CHAR"},
    {ftWideString, "NVARCHAR"},
    {ftLargeint, "BIGINT"},
};

// Further names met in SQLite databases, matched whole.
const Declaration kOtherNames[] = {
    {ftInteger, "INT"},
    {ftString, "TEXT"},
    {ftDateTime, "DATETIME"},
    {ftBoolean, "BOOL"},
    {ftFloat, "REAL"},
    {ftFloat, "DOUBLE"},
    {ftFloat, "DOUBLE PRECISION"},
    {ftBCD, "NUMERIC"},
    {ftCurrency, "MONEY"},
    {ftMemo, "CLOB"},
    {ftWideString, "NCHAR"},
    {ftString, "CHARACTER VARYING"},
    {ftFixedChar, "CHARACTER"},
    {ftLargeint, "INT8"},
    {ftSmallint, "INT2"},
    {ftSmallint, "TINYINT"},
    {ftLargeint, "UNSIGNED BIG INT"},
};

} // namespace

namespace DeclaredType {

QByteArray declaredType(TFieldType type)
{
    // The first entry of the type wins; a type with no entry, such as ftUnknown, gives an empty
    // array.
    for (const Declaration &declaration : kDeclarations)
        if (declaration.type == type)
            return declaration.name;
    return {};
}

TFieldType fieldTypeOfDeclared(const char *declared)
{
    // A column with no declaration, such as an expression, arrives as null; ftUnknown lets the
    // caller type it some other way.
    if (!declared)
        return ftUnknown;
    // "VARCHAR(40)" and "DECIMAL(10, 2)" are typed by the name before the parenthesis.
    QByteArray name = QByteArray(declared).toUpper();
    const qsizetype parenthesis = name.indexOf('(');
    if (parenthesis >= 0)
        name.truncate(parenthesis);
    // simplified() trims and collapses inner blanks, so "double   precision " matches "DOUBLE
    // PRECISION".
    name = name.simplified();
    if (name.isEmpty())
        return ftUnknown;
    // Exact names come before the substring tests, which would read "BYTES BLOB" as ftBlob rather
    // than ftBytes.
    for (const Declaration &declaration : kDeclarations)
        if (name == declaration.name)
            return declaration.type;
    for (const Declaration &declaration : kOtherNames)
        if (name == declaration.name)
            return declaration.type;
    // SQLite's affinity rules, in its order.
    if (name.contains("INT"))
        return ftInteger;
    if (name.contains("CHAR") || name.contains("CLOB") || name.contains("TEXT"))
        return ftString;
    if (name.contains("BLOB"))
        return ftBlob;
    if (name.contains("REAL") || name.contains("FLOA") || name.contains("DOUB"))
        return ftFloat;
    // This test comes before DATE, so "DATETIME2" types as ftDateTime and not ftDate.
    if (name.contains("TIMESTAMP") || name.contains("DATETIME"))
        return ftDateTime;
    if (name.contains("DATE"))
        return ftDate;
    if (name.contains("TIME"))
        return ftTime;
    // No rule matched, as with "DECIMALS", so the column takes numeric affinity and reads as
    // ftBCD.
    return ftBCD;
}

} // namespace DeclaredType
