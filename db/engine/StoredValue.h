#pragma once

#include <QByteArray>
#include <QVariant>

struct sqlite3_context;
struct sqlite3_value;

// A value in the form the local engine keeps it: dates, times and timestamps
// as ISO 8601 text (see StoredDateTime), booleans as 0 and 1, text as UTF-8.
class StoredValue {
public:
    enum Kind { Null, Integer, Real, Text, Blob };

    StoredValue() = default;
    // A value by the conventions of db/TField.h.
    static StoredValue fromVariant(const QVariant &value);
    // The same, handed to SQLite as a function's or a column's result at once.
    static void setResult(sqlite3_context *context, const QVariant &value);

    Kind kind() const { return m_kind; }
    // Hands the value to SQLite without a copy: it must stay unchanged while
    // the statement runs.
    void setStaticResult(sqlite3_context *context) const;

    // The keys under which a hash index files this value, so that every value
    // SQLite's = could find equal (before its collation, with its affinity
    // rules) shares a key: numbers by value (5 and 5.0 alike), texts by their
    // bytes and, when they read as a number, by that number too. NULL has none.
    QList<QByteArray> indexKeys() const;
    static QList<QByteArray> indexKeys(sqlite3_value *value);

private:
    void toResult(sqlite3_context *context, void (*destructor)(void *)) const;
    static QList<QByteArray> keysOf(Kind kind, qint64 integer, double real,
                                    const QByteArray &bytes);

    Kind m_kind = Null;
    qint64 m_integer = 0;
    double m_real = 0;
    QByteArray m_bytes; // Text and Blob
};
