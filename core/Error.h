#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// An error whose message the user reads. It ends the command that raised it;
// the application's one handler shows the message.
class Error : public std::exception {
public:
    explicit Error(QString message);

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// An index outside a list ("List index out of bounds (%d)").
class ListError : public Error {
public:
    using Error::Error;
};

// A stream that ended early ("Stream read error") or could not be written.
class StreamError : public Error {
public:
    using Error::Error;
};

// Text that is not a number where a number was expected.
class ConvertError : public Error {
public:
    using Error::Error;
};

// Anything the database layer reports: unknown alias, missing table, engine error.
class DatabaseError : public Error {
public:
    using Error::Error;
};

// Formats a message with printf-style %s and %d, the way the messages are given.
QString formatMessage(const char *format, const QString &argument);
QString formatMessage(const char *format, qint64 argument);
