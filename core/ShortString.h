#pragma once

#include "Utf8Text.h"

#include <QString>
#include <cstdint>
#include <cstring>

// string[N]: one length byte, then N bytes of text (N+1 bytes in all).
// Bytes after the length are not significant but are copied with the record.
// Assigning longer text keeps what fits, never splitting a UTF-8 character.
template <int N>
struct ShortString {
    static_assert(N > 0 && N < 256, "a short string holds 1 to 255 bytes");
    static constexpr int Width = N;

    std::uint8_t length;
    char bytes[N];

    QString text() const { return Utf8Text::decode(raw()); }
    QByteArray raw() const { return QByteArray(bytes, length <= N ? length : N); }

    void assign(const QString &value) { assignBytes(Utf8Text::encodeCut(value, N)); }

    // Bytes from a file: Windows-1252 is converted to UTF-8 first, then cut.
    void assignBytes(const QByteArray &value)
    {
        const QByteArray fitted = Utf8Text::cut(Utf8Text::normalize(value), N);
        length = static_cast<std::uint8_t>(fitted.size());
        std::memcpy(bytes, fitted.constData(), static_cast<size_t>(fitted.size()));
    }

    ShortString &operator=(const QString &value)
    {
        assign(value);
        return *this;
    }
    bool isEmpty() const { return length == 0; }
};
