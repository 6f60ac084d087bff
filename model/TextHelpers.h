#pragma once

#include <QString>

// text without every character that occurs in chars (an empty set removes nothing).
QString RemoveChars(const QString &text, const QString &chars);

// A version text without its points, as a decimal integer: "01.0" is 10.
// Raises ConvertError "'%s' is not a valid integer value" with the point-free text.
int VersionToInt(const QString &text);
