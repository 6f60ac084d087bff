/*
 * Keeps a UTF-8 copy of each message, so what() returns a pointer that lives as long as the error.
 * formatMessage replaces every %s or %d.
 */
#include "Error.h"

Error::Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

QString formatMessage(const char *format, const QString &argument)
{
    QString text = QString::fromUtf8(format);
    return text.replace(QStringLiteral("%s"), argument);
}

QString formatMessage(const char *format, qint64 argument)
{
    QString text = QString::fromUtf8(format);
    return text.replace(QStringLiteral("%d"), QString::number(argument));
}
