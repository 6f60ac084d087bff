#pragma once

#include "CodePage.h"
#include "DbfMemoFile.h"
#include "db/FieldType.h"

#include <QString>
#include <QVector>
#include <optional>

// One visible field of an xBase table (see DbfFile.h for the format).
struct DbfField {
    QString name;
    // The type letter of the descriptor: 'C', 'N', 'D', ...
    char type = 0;
    // Offset in the record; the record's deletion flag is byte 0.
    int offset = 0;
    int length = 0;
    int decimals = 0;
    TFieldType fieldType = ftUnknown;
    // Bit of the _NullFlags field that marks NULL, or -1.
    int nullBit = -1;
    // Bit of the _NullFlags field that says the length is in the last byte, or -1.
    int varLengthBit = -1;
    // A memo pointer held as a 4-byte integer rather than as 10 digits.
    bool binaryPointer = false;
};

// What a cursor needs of an xBase table; read once when the file is opened.
struct DbfLayout {
    QString path;
    quint8 version = 0;
    bool visualFoxPro = false;
    qint64 recordCount = 0;
    int headerLength = 0;
    int recordLength = 0;
    CodePage codePage;
    QVector<DbfField> fields;
    // Offset and length of the hidden _NullFlags field; length 0 when absent.
    int nullFlagsOffset = 0;
    int nullFlagsLength = 0;
    // The memo file, when a field keeps its values there.
    std::optional<DbfMemoFile::Location> memo;
};
