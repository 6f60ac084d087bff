#pragma once

#include "FieldType.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

class TDataSet;

// One column of an open dataset; its value is the current row's.
// Values: strings as QString, integers as qint64, floats and money as double,
// booleans as bool, dates as QDate, times as QTime, timestamps as QDateTime,
// blobs as QByteArray, NULL as an invalid QVariant.
class TField {
public:
    TField(TDataSet *dataSet, int index, const QString &name, TFieldType type);

    QString FieldName() const { return m_name; }
    TFieldType DataType() const { return m_type; }
    int Index() const { return m_index; }
    TDataSet *DataSet() const { return m_dataSet; }

    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;
    QDateTime AsDateTime() const;

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    // A FormatDateTime pattern for the date kinds; empty means the default form.
    QString DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &format) { m_displayFormat = format; }
    // The value as a grid shows it: DisplayFormat applied to the date kinds.
    QString DisplayText() const;
    // The same for a value of this field taken from any row (a grid's cell).
    QString DisplayText(const QVariant &value) const;

    // Text form of any value of this field's type, as AsString gives it.
    static QString valueToString(const QVariant &value, TFieldType type);

private:
    TDataSet *m_dataSet;
    int m_index;
    QString m_name;
    TFieldType m_type;
    bool m_visible = true;
    QString m_displayFormat;
};
