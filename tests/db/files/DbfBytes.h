#pragma once

#include <QByteArray>
#include <QVector>
#include <QtEndian>

// Builds the bytes of an xBase table by hand, for fixtures the writer can't
// make: Visual FoxPro types, deleted flags in odd places, damaged headers.
struct DbfBytes {
    struct Field {
        QByteArray name;
        char type = 'C';
        int length = 1;
        int decimals = 0;
        quint8 flags = 0;
    };

    quint8 version = 0x03;
    quint8 languageDriver = 0;
    QVector<Field> fields;
    // Each record with its flag byte first.
    QVector<QByteArray> records;
    // Visual FoxPro's database backlink after the descriptors.
    int backlinkSize = 0;

    int recordLength() const
    {
        int length = 1;
        for (const Field &field : fields)
            length += field.length;
        return length;
    }

    QByteArray build() const
    {
        const int headerLength = 32 + 32 * int(fields.size()) + 1 + backlinkSize;
        QByteArray bytes(headerLength, '\0');
        bytes[0] = char(version);
        bytes[1] = char(124);
        bytes[2] = 1;
        bytes[3] = 1;
        qToLittleEndian<quint32>(quint32(records.size()), bytes.data() + 4);
        qToLittleEndian<quint16>(quint16(headerLength), bytes.data() + 8);
        qToLittleEndian<quint16>(quint16(recordLength()), bytes.data() + 10);
        bytes[29] = char(languageDriver);
        int offset = 1;
        for (int i = 0; i < fields.size(); ++i) {
            char *d = bytes.data() + 32 + 32 * i;
            const Field &field = fields[i];
            std::copy(field.name.cbegin(), field.name.cend(), d);
            d[11] = field.type;
            qToLittleEndian<quint32>(quint32(offset), d + 12);
            d[16] = char(field.length);
            d[17] = char(field.decimals);
            d[18] = char(field.flags);
            offset += field.length;
        }
        bytes[32 + 32 * int(fields.size())] = 0x0D;
        for (const QByteArray &record : records)
            bytes += record;
        bytes += char(0x1A);
        return bytes;
    }
};
