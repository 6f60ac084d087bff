/*
 * Field value access and text forms. A field holds no value itself: Value asks its dataset for the
 * cell at the current record and the field's column. The text forms build on that value through
 * valueToString, or through FormatDateTime for date kinds that have a DisplayFormat.
 */
#include "TField.h"

#include "TDataSet.h"
#include "core/FormatDateTime.h"

TField::TField(TDataSet *dataSet, int index, const QString &name, TFieldType type)
    : m_dataSet(dataSet), m_index(index), m_name(name), m_type(type)
{
}

QVariant TField::Value() const
{
    // RecNo is 1-based and 0 with no current row. That case asks for row -1, which RowValue
    // answers with an invalid QVariant, so the field reads as NULL.
    return m_dataSet->RowValue(m_dataSet->RecNo() - 1, m_index);
}

bool TField::IsNull() const
{
    return !Value().isValid();
}

QString TField::valueToString(const QVariant &value, TFieldType type)
{
    if (!value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QByteArray:
        // Memo bytes read as UTF-8 text. Other bytes become lower-case hex, two characters per
        // byte, so bytes 0x0A 0xFF give "0aff".
        if (type == ftMemo || type == ftFmtMemo)
            return QString::fromUtf8(value.toByteArray());
        return QString::fromLatin1(value.toByteArray().toHex());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
        // 'g' with 15 significant digits gives 0.1 as "0.1" and 1e20 as "1e+20".
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

QString TField::AsString() const
{
    return valueToString(Value(), m_type);
}

namespace {

QDateTime toDateTime(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        // A date alone becomes that day at midnight.
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        // A time alone sits on the class library's day zero, 30 December 1899.
        return QDateTime(QDate(1899, 12, 30), value.toTime());
    case QMetaType::QDateTime:
        return value.toDateTime();
    default:
        // Any other type gives an invalid QDateTime.
        return {};
    }
}

} // namespace

QDateTime TField::AsDateTime() const
{
    return toDateTime(Value());
}

QString TField::DisplayText() const
{
    return DisplayText(Value());
}

QString TField::DisplayText(const QVariant &value) const
{
    if (!value.isValid())
        return {};
    // DisplayFormat applies only to ftDate, ftTime and ftDateTime; other types ignore it.
    if (!m_displayFormat.isEmpty() && (m_type == ftDate || m_type == ftTime || m_type == ftDateTime))
        return FormatDateTime(m_displayFormat, toDateTime(value));
    return valueToString(value, m_type);
}
