#pragma once

#include "CodePage.h"
#include "db/FieldType.h"

#include <QString>
#include <QVector>

// One field of a Paradox table (see ParadoxFile.h for the format).
struct ParadoxField {
    QString name;
    // pxlib's type code: pxfAlpha, pxfDate, ...
    int pxType = 0;
    // Offset and length in the record.
    int offset = 0;
    int length = 0;
    // The size byte of a BCD field: its number of decimals.
    int decimals = 0;
    TFieldType fieldType = ftUnknown;
};

// One data block of the table, in the order of the block chain.
struct ParadoxBlock {
    // 1-based, as the chain counts.
    int number = 0;
    int records = 0;
};

// What a cursor needs of a Paradox table; read and checked once at opening.
struct ParadoxLayout {
    QString path;
    int recordSize = 0;
    int headerSize = 0;
    int blockSize = 0;
    qint64 recordCount = 0;
    CodePage codePage;
    QVector<ParadoxField> fields;
    QVector<ParadoxBlock> blocks;
    // The .mb file beside the table, when a field keeps values there.
    QString blobPath;
};
