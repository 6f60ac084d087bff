#pragma once

#include "ParadoxLayout.h"
#include "TableFile.h"

#include <memory>

// A Paradox table (.db) with its blob file (.mb). pxlib decodes the values;
// since it trusts the header, the header and the block chain are checked here
// first, and the records are read block by block here.
//
// Header integers are little-endian:
// | offset | size | meaning |
// |   0x00 |    2 | record size |
// |   0x02 |    2 | header size; data block 1 starts there |
// |   0x04 |    1 | file type: 0 keyed table, 2 table without key (others are indexes) |
// |   0x05 |    1 | block size in KB: 1, 2, 3, 4, 8, 16 or 32 |
// |   0x06 |    4 | number of records |
// |   0x0C |    2 | number of blocks in the file |
// |   0x0E |    2 | first data block of the chain (0: none) |
// |   0x21 |    2 | number of fields |
// |   0x25 |    4 | encryption: 0, or 0xFF00FF00 when the one at 0x5C applies |
// |   0x39 |    1 | version: 3 (3.0), 4 (3.5), 5 to 9 (4.x), 10 and 11 (5.x), 12 (7.x) |
// |   0x58 |   32 | from version 5: encryption at 0x5C, DOS code page at 0x6A |
// then, from 0x58 (0x78 from version 5):
// | n * 2 | per field: type byte, size byte (BCD: the decimals; 17 bytes) |
// |     4 | pointer to the table name |
// | n * 4 | pointers to the field names |
// | 79 (261 from version 12) | table name, NUL-terminated |
// |   ... | field names, each NUL-terminated |
//
// Data block, at header size + (number - 1) * block size:
// | 0 | 2 | next block of the chain (0: the last) |
// | 2 | 2 | previous block |
// | 4 | 2 | offset of the last record, signed (negative: no record) |
// | 6 | . | records, each of the record size |
//
// Field values are big-endian with the sign bit flipped so that bytes sort
// like values; all bytes zero is NULL (Alpha: a first byte of zero).
// | type | read as |
// | Alpha | ftString (NUL-padded) |
// | Date | ftDate: days since 1 January of year 1, that day being 1 |
// | Short, Long, AutoInc | ftSmallint, ftInteger, ftAutoInc |
// | Number, Currency | ftFloat, ftCurrency (8-byte doubles) |
// | Logical | ftBoolean |
// | Time | ftTime: milliseconds since midnight |
// | Timestamp | ftDateTime: milliseconds since the start of that day 1, as a double |
// | BCD | ftBCD |
// | Bytes | ftBytes |
// | Memo, FmtMemo | ftMemo; Blob, OLE, Graphic: ftBlob. The field holds the first
// |   | (size - 10) bytes, then a 4-byte .mb offset (low byte: index in a shared
// |   | block), a 4-byte length and a 2-byte modification number |
class ParadoxFile : public TableFile {
public:
    static std::unique_ptr<ParadoxFile> open(const QString &path);

    QVector<ColumnInfo> columns() const override { return m_columns; }
    qint64 rowCountHint() const override { return m_layout->recordCount; }
    std::unique_ptr<TableCursor> cursor() const override;

private:
    explicit ParadoxFile(std::shared_ptr<const ParadoxLayout> layout);

    std::shared_ptr<const ParadoxLayout> m_layout;
    QVector<ColumnInfo> m_columns;
};
