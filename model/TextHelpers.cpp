#include "TextHelpers.h"

#include "core/Error.h"

#include <QList>

QString RemoveChars(const QString &text, const QString &chars)
{
    // By code point, so a character outside the BMP is removed whole or kept whole.
    const QList<uint> set = chars.toUcs4();
    QList<uint> kept = text.toUcs4();
    kept.removeIf([&set](uint c) { return set.contains(c); });
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(kept.constData()), kept.size());
}

int VersionToInt(const QString &text)
{
    const QString digits = RemoveChars(text, QStringLiteral("."));
    bool ok = false;
    const int value = digits.toInt(&ok, 10);
    if (!ok)
        throw ConvertError(formatMessage("'%s' is not a valid integer value", digits));
    return value;
}
