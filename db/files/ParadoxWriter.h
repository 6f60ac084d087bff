#pragma once

#include "CodePage.h"
#include "PxDocument.h"
#include "db/FieldType.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

// One field of a table to write. size: the length of an ftString or ftBytes
// field; for ftMemo and ftBlob the bytes kept in the record itself (1 to 240),
// longer values going to the .mb file.
struct ParadoxFieldSpec {
    QString name;
    TFieldType type = ftString;
    int size = 0;
};

// Writes a Paradox 7 table without key through pxlib, with a .mb file beside
// it when a field is a memo or blob. Types: ftString, ftSmallint, ftInteger,
// ftAutoInc, ftFloat, ftCurrency, ftBoolean, ftDate, ftTime, ftDateTime,
// ftMemo, ftBlob, ftBytes. Text is stored in the given code page, one that
// CodePage has a table for.
class ParadoxWriter {
public:
    // Raises DatabaseError when the file can't be created.
    ParadoxWriter(const QString &path, const QVector<ParadoxFieldSpec> &fields,
                  int codePage = 1252);

    // One row, values by the conventions of db/TField.h; an invalid QVariant is NULL.
    void append(const QVector<QVariant> &row);

private:
    [[noreturn]] void fail(const QString &problem) const;
    void put(const ParadoxFieldSpec &field, char *data, int length, const QVariant &value);

    QString m_path;
    QVector<ParadoxFieldSpec> m_fields;
    QVector<int> m_lengths;
    CodePage m_codePage;
    PxDocument m_doc;
    int m_recordSize = 0;
};
