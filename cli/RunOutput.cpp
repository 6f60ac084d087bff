/*
 * Collects output bytes in one buffer and writes them to a device, encoding texts to UTF-8 and
 * formatting scalars straight into the buffer. Each append reserves room first, then advances
 * m_used by the bytes written. flush raises Error on a short write, while the destructor writes
 * any rest without checking. appendPlain and plainForm share one formatter, so a value has the
 * same plain form in both.
 */
#include "RunOutput.h"

#include "core/Error.h"
#include "db/sql/StoredDateTime.h"

#include <QDateTime>
#include <QIODevice>
#include <charconv>

namespace {

// The longest plain form of a value that is no byte array: a timestamp or a
// float fits many times over.
constexpr int kMaxPlainLength = 64;
static_assert(StoredDateTime::kMaxLength <= kMaxPlainLength);

// Writes the plain form of a value that is no byte array; returns its end.
char *plain(char *out, const QVariant &value)
{
    // The upper bound for to_chars, which never writes past it.
    char *const end = out + kMaxPlainLength;
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Capitalised True and False; writers that need another spelling handle bools themselves.
        for (const char *c = value.toBool() ? "True" : "False"; *c; ++c)
            *out++ = *c;
        return out;
    case QMetaType::Double:
    case QMetaType::Float:
        // General format with 15 significant digits: 23.45 stays 23.45 and 1e20 becomes 1e+20.
        return std::to_chars(out, end, value.toDouble(), std::chars_format::general, 15).ptr;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
        // Signed types go through long long and unsigned ones through unsigned long long, so the
        // largest value of each type keeps its digits.
        return std::to_chars(out, end, value.toLongLong()).ptr;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
        return std::to_chars(out, end, value.toULongLong()).ptr;
    case QMetaType::QDate:
        return StoredDateTime::writeDate(out, *static_cast<const QDate *>(value.constData()));
    case QMetaType::QTime:
        return StoredDateTime::writeTime(out, *static_cast<const QTime *>(value.constData()));
    case QMetaType::QDateTime:
        return StoredDateTime::writeDateTime(out, value.toDateTime());
    default: // NULL
        return out;
    }
}

} // namespace

RunOutput::RunOutput(QIODevice &device)
    : m_device(device), m_encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless)
{
    m_buffer.resize(size_t(kBlockSize + 4096));
}

RunOutput::~RunOutput()
{
    // An error already on its way out must not meet a second one here.
    if (m_used > 0)
        m_device.write(m_buffer.data(), m_used);
}

void RunOutput::flush()
{
    if (m_used == 0)
        return;
    // A partial write counts as a failure.
    if (m_device.write(m_buffer.data(), m_used) != m_used)
        throw Error(QStringLiteral("Can't write the rows: %1").arg(m_device.errorString()));
    m_used = 0;
}

void RunOutput::append(QByteArrayView bytes)
{
    std::copy(bytes.begin(), bytes.end(), room(bytes.size()));
    m_used += bytes.size();
}

void RunOutput::appendText(QStringView text)
{
    // One UTF-16 unit never needs more than 3 UTF-8 bytes, and a surrogate pair needs 4 for its 2
    // units, so 3 bytes a unit always suffice.
    char *const start = room(text.size() * 3);
    m_used += m_encoder.appendToBuffer(start, text) - start;
}

bool RunOutput::hasPlainForm(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QByteArray:
        return true;
    default:
        return false;
    }
}

void RunOutput::appendPlain(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray) {
        // Bytes are written as lowercase hex, two digits each: 0x0A 0xFF becomes 0aff.
        append(value.toByteArray().toHex());
        return;
    }
    char *const start = room(kMaxPlainLength);
    m_used += plain(start, value) - start;
}

QByteArray RunOutput::plainForm(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().toHex();
    // The stack buffer matches the most that plain writes for a value that is no byte array.
    char text[kMaxPlainLength];
    return QByteArray(text, plain(text, value) - text);
}
