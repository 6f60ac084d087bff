/*
 * Maps field type codes to the names the fields listing prints, and tells which codes hold
 * numbers. Both functions depend on the enum's numeric order.
 */
#include "FieldType.h"

const char *fieldTypeName(TFieldType type)
{
    // The entries follow the enum's order, so each code is its own index. For example, ftInteger
    // is 3 and names[3] is "ftInteger".
    static const char *const names[] = {
        "ftUnknown",   "ftString",     "ftSmallint",    "ftInteger",  "ftWord",
        "ftBoolean",   "ftFloat",      "ftCurrency",    "ftBCD",      "ftDate",
        "ftTime",      "ftDateTime",   "ftBytes",       "ftVarBytes", "ftAutoInc",
        "ftBlob",      "ftMemo",       "ftGraphic",     "ftFmtMemo",  "ftParadoxOle",
        "ftDBaseOle",  "ftTypedBinary", "ftCursor",     "ftFixedChar", "ftWideString",
        "ftLargeint",
    };
    const int index = int(type);
    // A code outside the table, such as a negative value cast to TFieldType or 26, gives
    // "ftUnknown" and is never used to index the array.
    return index >= 0 && index < int(sizeof names / sizeof *names) ? names[index] : "ftUnknown";
}

bool isNumericFieldType(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftAutoInc:
    case ftLargeint:
        return true;
    default:
        return false;
    }
}
