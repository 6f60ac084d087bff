/*
 * Puts QVariant values into the form the local engine stores and hands them to SQLite as results.
 * It also derives the keys a hash index files values under. fromVariant() builds a StoredValue.
 * setResult() passes a value to SQLite directly, encoding strings and dates without an
 * intermediate StoredValue. keysOf() starts each key with a kind letter, so keys of different
 * kinds never collide, except that numbers share keys across integers, reals and numeric text.
 */
#include "StoredValue.h"

#include "db/sql/StoredDateTime.h"

#include <QStringEncoder>
#include <cmath>
#include <sqlite3.h>

namespace {

QByteArray integerKey(qint64 value)
{
    // The key is 'i' followed by the integer's 8 bytes in memory order.
    return 'i' + QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

// 5.0 gives integerKey(5), the same key as the integer 5; 5.5 gives 'r' plus the double's bytes.
// The 9.2e18 bound keeps the conversion inside qint64's range.
QByteArray numberKey(double value)
{
    // Integral values meet integers under the same key.
    if (std::trunc(value) == value && std::fabs(value) < 9.2e18)
        return integerKey(qint64(value));
    return 'r' + QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

// Writes a QDate, QTime or QDateTime in its stored form; returns its end.
char *writeDateTime(char *out, const QVariant &value)
{
    // Any type other than QDate and QTime is written as a QDateTime.
    switch (value.typeId()) {
    case QMetaType::QDate:
        return StoredDateTime::writeDate(out, value.toDate());
    case QMetaType::QTime:
        return StoredDateTime::writeTime(out, value.toTime());
    default:
        return StoredDateTime::writeDateTime(out, value.toDateTime());
    }
}

} // namespace

StoredValue StoredValue::fromVariant(const QVariant &value)
{
    StoredValue stored;
    switch (value.typeId()) {
    // An invalid QVariant stays a Null StoredValue.
    case QMetaType::UnknownType:
        break;
    // A bool is stored as the integer 0 or 1.
    case QMetaType::Bool:
        stored.m_kind = Integer;
        stored.m_integer = value.toBool() ? 1 : 0;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        stored.m_kind = Integer;
        stored.m_integer = value.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        stored.m_kind = Real;
        stored.m_real = value.toDouble();
        break;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: {
        // The text is written into a stack buffer of the longest stored form, then copied into
        // m_bytes.
        char text[StoredDateTime::kMaxLength];
        stored.m_kind = Text;
        stored.m_bytes = QByteArray(text, writeDateTime(text, value) - text);
        break;
    }
    case QMetaType::QByteArray:
        stored.m_kind = Blob;
        stored.m_bytes = value.toByteArray();
        break;
    // Every other type, QString included, is stored as the UTF-8 of its toString().
    default:
        stored.m_kind = Text;
        stored.m_bytes = value.toString().toUtf8();
        break;
    }
    return stored;
}

void StoredValue::setResult(sqlite3_context *context, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString: {
        // Encoded straight into memory that SQLite then owns: no copy.
        const QString &text = *static_cast<const QString *>(value.constData());
        // One UTF-16 unit encodes to at most 3 UTF-8 bytes; the +1 keeps the size above zero for
        // an empty string.
        char *buffer = static_cast<char *>(sqlite3_malloc64(sqlite3_uint64(text.size()) * 3 + 1));
        if (!buffer) {
            sqlite3_result_error_nomem(context);
            return;
        }
        // Stateless means no state is carried between calls, so a lone surrogate cannot leak into
        // later text.
        QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
        const char *end = encoder.appendToBuffer(buffer, text);
        // sqlite3_free is passed as the destructor, so SQLite owns the buffer and frees it itself.
        sqlite3_result_text64(context, buffer, sqlite3_uint64(end - buffer), sqlite3_free,
                              SQLITE_UTF8);
        return;
    }
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: {
        char text[StoredDateTime::kMaxLength];
        // SQLITE_TRANSIENT makes SQLite copy the text before the stack buffer goes out of scope.
        sqlite3_result_text(context, text, int(writeDateTime(text, value) - text),
                            SQLITE_TRANSIENT);
        return;
    }
    default:
        // The StoredValue is a temporary, so its bytes must be copied as well.
        fromVariant(value).toResult(context, SQLITE_TRANSIENT);
        return;
    }
}

void StoredValue::setStaticResult(sqlite3_context *context) const
{
    // SQLite keeps a pointer into m_bytes, hence the rule that the value stays unchanged while the
    // statement runs.
    toResult(context, SQLITE_STATIC);
}

void StoredValue::toResult(sqlite3_context *context, void (*destructor)(void *)) const
{
    switch (m_kind) {
    case Null:
        sqlite3_result_null(context);
        break;
    case Integer:
        sqlite3_result_int64(context, m_integer);
        break;
    case Real:
        sqlite3_result_double(context, m_real);
        break;
    case Text:
        sqlite3_result_text64(context, m_bytes.constData(), sqlite3_uint64(m_bytes.size()),
                              destructor, SQLITE_UTF8);
        break;
    case Blob:
        sqlite3_result_blob64(context, m_bytes.constData(), sqlite3_uint64(m_bytes.size()),
                              destructor);
        break;
    }
}

QList<QByteArray> StoredValue::keysOf(Kind kind, qint64 integer, double real,
                                      const QByteArray &bytes)
{
    switch (kind) {
    case Null:
        return {};
    case Integer:
        return {integerKey(integer)};
    case Real:
        return {numberKey(real)};
    case Text: {
        // The text "5" gets both 't5' and numberKey(5), so it meets the integer 5 and the real
        // 5.0; "abc" gets only its text key.
        QList<QByteArray> keys{'t' + bytes};
        bool isNumber = false;
        const double number = bytes.toDouble(&isNumber);
        if (isNumber)
            keys.append(numberKey(number));
        return keys;
    }
    case Blob:
        // A blob gets only its byte key, so it never shares a key with a number.
        return {'b' + bytes};
    }
    return {};
}

QList<QByteArray> StoredValue::indexKeys() const
{
    return keysOf(m_kind, m_integer, m_real, m_bytes);
}

QList<QByteArray> StoredValue::indexKeys(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        // The same keys as indexKeys() gives for a StoredValue of the same kind, so probing with a
        // value SQLite passes finds the stored entries.
        return keysOf(Integer, sqlite3_value_int64(value), 0, {});
    case SQLITE_FLOAT:
        return keysOf(Real, 0, sqlite3_value_double(value), {});
    case SQLITE_TEXT:
        return keysOf(Text, 0, 0,
                      QByteArray(reinterpret_cast<const char *>(sqlite3_value_text(value)),
                                 sqlite3_value_bytes(value)));
    case SQLITE_BLOB:
        return keysOf(Blob, 0, 0,
                      QByteArray(static_cast<const char *>(sqlite3_value_blob(value)),
                                 sqlite3_value_bytes(value)));
    default:
        return {};
    }
}
