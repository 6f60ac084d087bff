#pragma once

// Field types in the class library's order: the value picker relies on the
// codes (2 to 8, 12 and 14 are written without quotes).
enum TFieldType {
    ftUnknown,     // 0
    ftString,      // 1
    ftSmallint,    // 2
    ftInteger,     // 3
    ftWord,        // 4
    ftBoolean,     // 5
    ftFloat,       // 6
    ftCurrency,    // 7
    ftBCD,         // 8
    ftDate,        // 9
    ftTime,        // 10
    ftDateTime,    // 11
    ftBytes,       // 12
    ftVarBytes,    // 13
    ftAutoInc,     // 14
    ftBlob,        // 15
    ftMemo,        // 16
    ftGraphic,     // 17
    ftFmtMemo,     // 18
    ftParadoxOle,  // 19
    ftDBaseOle,    // 20
    ftTypedBinary, // 21
    ftCursor,      // 22
    ftFixedChar,   // 23
    ftWideString,  // 24
    ftLargeint,    // 25
};

// The type's name as `wren-query fields` prints it ("ftInteger" and so on).
const char *fieldTypeName(TFieldType type);

// Whether values of the type are numbers (shown aligned to the right).
bool isNumericFieldType(TFieldType type);
