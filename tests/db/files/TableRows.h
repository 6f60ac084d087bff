#pragma once

#include "db/files/TableFile.h"

#include <QDateTime>
#include <QStringList>

// A value as text that tells types apart: NULL, 'text', 12, 1.5, #2020-01-31#,
// #2020-01-31 10:11:12#, @10:11:12, true, x'0102'.
inline QString renderValue(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::QString:
        return QLatin1Char('\'') + value.toString() + QLatin1Char('\'');
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QDate:
        return QLatin1Char('#') + value.toDate().toString(Qt::ISODate) + QLatin1Char('#');
    case QMetaType::QDateTime:
        return QLatin1Char('#') +
               value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
               QLatin1Char('#');
    case QMetaType::QTime:
        return QLatin1Char('@') + value.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    case QMetaType::QByteArray:
        return QStringLiteral("x'%1'").arg(QString::fromLatin1(value.toByteArray().toHex()));
    default:
        return QStringLiteral("?%1").arg(value.typeName());
    }
}

// Every row of a table file, each as its rendered values joined by " | ".
inline QStringList readRows(const TableFile &table)
{
    QStringList rows;
    auto scan = table.scan();
    QVector<QVariant> row;
    while (scan->next(row)) {
        QStringList values;
        for (const QVariant &value : row)
            values << renderValue(value);
        rows << values.join(QStringLiteral(" | "));
    }
    return rows;
}

// The columns as "name:ftType".
inline QStringList describeColumns(const TableFile &table)
{
    QStringList names;
    for (const ColumnInfo &column : table.columns())
        names << column.name + QLatin1Char(':') + QLatin1String(fieldTypeName(column.type));
    return names;
}

// The message of the error that opening the file and reading every value
// raises, or an empty text when the whole table reads.
inline QString readError(const QString &path)
{
    try {
        readRows(*openTableFile(path));
    } catch (const DatabaseError &error) {
        return error.message();
    }
    return {};
}
