#pragma once

#include "DbfLayout.h"
#include "TableFile.h"

#include <memory>

// An xBase table (.dbf) of dBase III, IV and V, FoxBase, FoxPro and Visual
// FoxPro. All integers are little-endian (memo files: see DbfMemoFile.h).
//
// File header:
// | offset | size | meaning |
// |      0 |    1 | version: 0x03 no memo; 0x83 dBase III with .dbt; 0x8B, 0xCB dBase IV
// |        |      | with .dbt; 0xF5, 0xFB FoxPro with .fpt; 0x30, 0x31, 0x32 Visual FoxPro;
// |        |      | 0x04, 0x8C dBase 7 (another layout, refused) |
// |      1 |    3 | date of the last update: year - 1900, month, day |
// |      4 |    4 | number of records, deleted ones included |
// |      8 |    2 | header length: this header, the field descriptors, the 0x0D that
// |        |      | ends them and, in Visual FoxPro, 263 bytes of database backlink |
// |     10 |    2 | record length, the deletion flag included |
// |     12 |   16 | reserved (transaction, encryption, multi-user) |
// |     28 |    1 | table flags (Visual FoxPro: 0x01 .cdx, 0x02 memo, 0x04 database) |
// |     29 |    1 | language driver: the code page of the text (0: none given) |
// |     30 |    2 | reserved |
//
// Field descriptors, 32 bytes each from offset 32, ended by a 0x0D byte:
// | offset | size | meaning |
// |      0 |   11 | name, NUL-padded (a name of 11 characters fills it) |
// |     11 |    1 | type letter, below |
// |     12 |    4 | offset in the record (FoxPro only; we add up the lengths) |
// |     16 |    1 | length in bytes |
// |     17 |    1 | decimals; for C the high byte of the length |
// |     18 |    1 | Visual FoxPro flags: 0x01 hidden system field, 0x02 nullable, 0x04 binary |
// |     19 |   13 | autoincrement counters, reserved |
//
// Records follow the header: a flag byte (' ' live, '*' deleted, skipped), then
// the fields in order at fixed widths. A 0x1A byte may end the file.
//
// | type | stored as | read as |
// | C | text, blank-padded | ftString, trailing blanks dropped |
// | N, F | a number as text; blank = NULL | N with decimals and F: ftFloat; N without:
// |      |                                | ftInteger up to 9 digits, else ftLargeint |
// | D | YYYYMMDD; blank = NULL | ftDate |
// | L | T t Y y / F f N n; ? or blank = NULL | ftBoolean |
// | M | first memo block, 10 digits or (length 4) a 4-byte integer; blank or 0 = NULL |
// |   | | ftMemo, ftBlob when flagged binary |
// | G, P, W | OLE object, picture, blob in the memo file | ftBlob |
// | B | Visual FoxPro: 8-byte double; others: a binary memo | ftFloat; ftBlob |
// | I | 4-byte signed integer | ftInteger |
// | Y | 8-byte integer, the amount times 10000 | ftCurrency |
// | T | 4-byte Julian day (0 = NULL), 4-byte milliseconds since midnight | ftDateTime |
// | V, Q | Visual FoxPro varchar, varbinary: the length in the last byte when
// |      | flagged (below), else the full width | ftString; ftBytes |
// | 0 | _NullFlags, hidden: bits from the lowest of its first byte, one for each
// |   | nullable field (set = NULL), V and Q fields taking first a bit that says
// |   | their length is in their last byte | |
class DbfFile : public TableFile {
public:
    static std::unique_ptr<DbfFile> open(const QString &path);

    QVector<ColumnInfo> columns() const override { return m_columns; }
    qint64 rowCountHint() const override { return m_layout->recordCount; }
    std::unique_ptr<TableCursor> cursor() const override;

private:
    explicit DbfFile(std::shared_ptr<const DbfLayout> layout);

    std::shared_ptr<const DbfLayout> m_layout;
    QVector<ColumnInfo> m_columns;
};
