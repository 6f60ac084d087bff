#pragma once

#include "CodePage.h"

#include <QDate>
#include <QFile>
#include <QString>
#include <QVariant>
#include <QVector>

// One field of an xBase table to write: type C (length), N (length,
// decimals), F (length, decimals), D, L or M (their lengths are fixed).
struct DbfFieldSpec {
    QString name;
    char type = 'C';
    int length = 0;
    int decimals = 0;
};

// Writes an xBase table (see DbfFile.h for the format), with its memos in a
// .dbt of dBase III or IV or in a FoxPro .fpt. The header is completed by
// finish(), which the destructor calls when it was not called.
class DbfWriter {
public:
    enum class MemoStyle { DBase3, DBase4, FoxPro };

    // Raises DatabaseError when the file can't be created or a field can't be
    // stored (a name of more than 11 characters, a length out of range).
    DbfWriter(const QString &path, const QVector<DbfFieldSpec> &fields,
              MemoStyle memoStyle = MemoStyle::DBase3, int codePage = 1252);
    ~DbfWriter();
    DbfWriter(const DbfWriter &) = delete;
    DbfWriter &operator=(const DbfWriter &) = delete;

    // The date of the last update written into the header (today when not set).
    void setLastUpdate(const QDate &date) { m_lastUpdate = date; }

    // One record; an invalid QVariant is a blank (NULL) field. Raises
    // DatabaseError for a number too wide for its field.
    void append(const QVector<QVariant> &row, bool deleted = false);
    void finish();

private:
    [[noreturn]] void fail(const QString &problem) const;
    QByteArray encodeField(const DbfFieldSpec &field, const QVariant &value);
    qint64 writeMemo(const QByteArray &bytes);
    void write(QFile &file, const QByteArray &bytes);

    QString m_path;
    QVector<DbfFieldSpec> m_fields;
    MemoStyle m_memoStyle;
    CodePage m_codePage;
    QDate m_lastUpdate = QDate::currentDate();
    QFile m_file;
    QFile m_memo;
    qint64 m_memoBlockSize = 512;
    qint64 m_nextMemoBlock = 1;
    qint64 m_records = 0;
    int m_recordLength = 1;
    bool m_finished = false;
};
