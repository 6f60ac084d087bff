#pragma once

#include <QByteArray>
#include <QString>

// Text kept in fixed-width byte fields is UTF-8. Files written by older tools
// hold Windows-1252 instead; both are read here.
namespace Utf8Text {

// The UTF-8 bytes of text, cut to at most maxBytes without splitting a character.
QByteArray encodeCut(const QString &text, int maxBytes);

// Cuts UTF-8 bytes to at most maxBytes, backing off to the last whole character.
QByteArray cut(const QByteArray &utf8, int maxBytes);

// Bytes as text: UTF-8 when they are valid UTF-8, otherwise Windows-1252.
QString decode(const QByteArray &bytes);

// Bytes from outside (a file) as UTF-8: kept when valid, converted from
// Windows-1252 when not.
QByteArray normalize(const QByteArray &bytes);

bool isValidUtf8(const QByteArray &bytes);

} // namespace Utf8Text
