#include "DefinitionFile.h"

#include "TWrenQuery.h"
#include "TextHelpers.h"
#include "core/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

// The query definition file (.wqf). Integers are little-endian. A string (Str)
// is a 16-bit unsigned length n followed by n bytes of UTF-8 text, no
// terminator; older files hold Windows-1252, which is converted on reading.
//
//   Offset  Size  Meaning
//   0       4     header "01.0"; without its points a decimal version (10)
//   4       1     Duplicate: 0 false, 1 true
//   5       4     table count (signed; 0 or less means none), then per table:
//                   Str DatabaseName, Str TableName, Str Alias
//   ..      4     link count, then per link:
//                   1 byte LinkType, Str FromAlias, Str FromField, Str ToAlias, Str ToField
//   ..      4     column count, then per column:
//                   Str Expression, Str ColumnName
//   ..      4     criterion count, then per criterion:
//                   Str Column, 1 byte Operator, Str Value1, Str Value2, 1 byte Conjunction
//   ..      4     group count, then per group:
//                   Str Column
//   ..      4     sort count, then per sort:
//                   1 byte Direction, Str Column
//
// Nothing follows the sorts; a reader ignores anything that does. A reader
// accepts any string length and keeps what fits the record field (255 bytes
// for DatabaseName, Expression, Value1, Value2; 50 for the others).
//
// Version 0 is no definition file; versions above 10 are refused; every other
// version is read with this one layout. The writer always writes "01.0".

namespace {

const QByteArray kHeader = QByteArrayLiteral("01.0");

class Writer {
public:
    explicit Writer(QIODevice &stream) : m_stream(stream) {}

    void bytes(const QByteArray &data)
    {
        if (m_stream.write(data) != data.size())
            throw StreamError(QStringLiteral("Stream write error"));
    }
    void byte(std::uint8_t value) { bytes(QByteArray(1, char(value))); }
    // The count of the entries that follow; Items() of a list holding records
    // of another size gives none, and the count must say so.
    template <class R> void count(const std::vector<R *> &items)
    {
        char data[4];
        qToLittleEndian<qint32>(qint32(items.size()), data);
        bytes(QByteArray(data, 4));
    }
    template <int N> void str(const ShortString<N> &text)
    {
        const QByteArray raw = text.raw();
        char length[2];
        qToLittleEndian<quint16>(quint16(raw.size()), length);
        bytes(QByteArray(length, 2));
        bytes(raw);
    }

private:
    QIODevice &m_stream;
};

class Reader {
public:
    explicit Reader(QIODevice &stream) : m_stream(stream) {}

    QByteArray bytes(qint64 size)
    {
        const QByteArray data = m_stream.read(size);
        if (data.size() != size)
            throw StreamError(QStringLiteral("Stream read error"));
        return data;
    }
    std::uint8_t byte() { return std::uint8_t(bytes(1).at(0)); }
    qint32 count() { return qFromLittleEndian<qint32>(bytes(4).constData()); }
    template <int N> void str(ShortString<N> &field)
    {
        const quint16 length = qFromLittleEndian<quint16>(bytes(2).constData());
        field.assignBytes(bytes(length));
    }

    // Reads count entries with readEntry into a zeroed record and appends each.
    template <class R, class ReadEntry> void list(TWQList *list, ReadEntry readEntry)
    {
        const qint32 n = count();
        for (qint32 i = 0; i < n; ++i) {
            R record{};
            readEntry(record);
            list->Add(&record);
        }
    }

private:
    QIODevice &m_stream;
};

} // namespace

void DefinitionFile::write(const TWrenQuery &query, QIODevice &stream)
{
    Writer out(stream);
    out.bytes(kHeader);
    out.byte(query.Duplicate() ? 1 : 0);

    const auto tables = query.WQTables()->Items<TWQTableRec>();
    out.count(tables);
    for (const TWQTableRec *table : tables) {
        out.str(table->DatabaseName);
        out.str(table->TableName);
        out.str(table->Alias);
    }
    const auto links = query.WQTableLinks()->Items<TWQLinkRec>();
    out.count(links);
    for (const TWQLinkRec *link : links) {
        out.byte(link->LinkType);
        out.str(link->FromAlias);
        out.str(link->FromField);
        out.str(link->ToAlias);
        out.str(link->ToField);
    }
    const auto fields = query.WQFields()->Items<TWQFieldRec>();
    out.count(fields);
    for (const TWQFieldRec *field : fields) {
        out.str(field->Expression);
        out.str(field->ColumnName);
    }
    const auto criterias = query.WQCriterias()->Items<TWQCriteriaRec>();
    out.count(criterias);
    for (const TWQCriteriaRec *criteria : criterias) {
        out.str(criteria->Column);
        out.byte(criteria->Operator);
        out.str(criteria->Value1);
        out.str(criteria->Value2);
        out.byte(criteria->Conjunction);
    }
    const auto groups = query.WQGroups()->Items<TWQGroupRec>();
    out.count(groups);
    for (const TWQGroupRec *group : groups)
        out.str(group->Column);
    const auto sorts = query.WQSorts()->Items<TWQSortRec>();
    out.count(sorts);
    for (const TWQSortRec *sort : sorts) {
        out.byte(sort->Direction);
        out.str(sort->Column);
    }
}

void DefinitionFile::read(TWrenQuery &query, QIODevice &stream)
{
    Reader in(stream);
    const int version = VersionToInt(QString::fromLatin1(in.bytes(kHeader.size())));
    query.SetFileVersion(version);
    if (version == 0)
        throw Error(QStringLiteral("This is not a valid Wren Query file."));
    if (version > VersionToInt(QString::fromLatin1(kHeader)))
        throw Error(QStringLiteral("Incorrect Version"));
    query.SetDuplicate(in.byte() != 0);

    in.list<TWQTableRec>(query.WQTables(), [&in](TWQTableRec &table) {
        in.str(table.DatabaseName);
        in.str(table.TableName);
        in.str(table.Alias);
    });
    in.list<TWQLinkRec>(query.WQTableLinks(), [&in](TWQLinkRec &link) {
        link.LinkType = in.byte();
        in.str(link.FromAlias);
        in.str(link.FromField);
        in.str(link.ToAlias);
        in.str(link.ToField);
    });
    in.list<TWQFieldRec>(query.WQFields(), [&in](TWQFieldRec &field) {
        in.str(field.Expression);
        in.str(field.ColumnName);
    });
    in.list<TWQCriteriaRec>(query.WQCriterias(), [&in](TWQCriteriaRec &criteria) {
        in.str(criteria.Column);
        criteria.Operator = in.byte();
        in.str(criteria.Value1);
        in.str(criteria.Value2);
        criteria.Conjunction = in.byte();
    });
    in.list<TWQGroupRec>(query.WQGroups(), [&in](TWQGroupRec &group) { in.str(group.Column); });
    in.list<TWQSortRec>(query.WQSorts(), [&in](TWQSortRec &sort) {
        sort.Direction = in.byte();
        in.str(sort.Column);
    });
}

void DefinitionFile::save(const TWrenQuery &query, const QString &fileName)
{
    const auto cantSave = [&fileName](const QString &reason) {
        return Error(formatMessage("Can't save file %s", fileName) + QStringLiteral(": ") + reason);
    };
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw cantSave(file.errorString());
    write(query, file); // on a throw, QSaveFile drops the temporary file
    // commit() ignores a failure of its own final flush and would rename a cut
    // file over the target (a full disk): flush first, where failure shows.
    if (!file.flush())
        throw StreamError(QStringLiteral("Stream write error"));
    if (!file.commit())
        throw cantSave(file.errorString());
}

void DefinitionFile::load(TWrenQuery &query, const QString &fileName)
{
    QFile file(fileName);
    if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly))
        throw Error(formatMessage("Can't open file %s.", fileName));
    query.ClearDefinition();
    read(query, file);
}
