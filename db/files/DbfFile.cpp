/*
 * Opens an xBase table. readLayout parses the 32-byte file header and the 32-byte field
 * descriptors into a DbfLayout, maps each type letter to a column type, and throws when a header
 * value, field length, record size or file size does not add up, so no cursor is ever made over a
 * layout that failed these checks. When a field keeps its values in a memo file, the file beside
 * the table is found and opened once to check its header. DbfFile::open puts the finished layout
 * behind a shared read-only pointer that the table and each cursor it makes share, so the header
 * is parsed once per open.
 */
#include "DbfFile.h"

#include "ByteOrder.h"
#include "DbfCursor.h"
#include "core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kFileHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr char kDescriptorsEnd = 0x0D;
// Bits of the descriptor's flags byte at offset 18; they are read only for Visual FoxPro tables,
// and every other version sees 0, so none of these tests ever fires there.
constexpr quint8 kFlagSystem = 0x01;
constexpr quint8 kFlagNullable = 0x02;
constexpr quint8 kFlagBinary = 0x04;

// Only these three version bytes get the descriptor flags, the _NullFlags bits and the 8-byte B
// double.
bool isVisualFoxPro(quint8 version)
{
    return version == 0x30 || version == 0x31 || version == 0x32;
}

// Any first byte outside this list is reported as a damaged file rather than read as some other
// dialect.
bool isKnownVersion(quint8 version)
{
    switch (version) {
    case 0x02:
    case 0x03:
    case 0x05:
    case 0x30:
    case 0x31:
    case 0x32:
    case 0x43:
    case 0x63:
    case 0x7B:
    case 0x83:
    case 0x8B:
    case 0xCB:
    case 0xE5:
    case 0xF5:
    case 0xFB:
        return true;
    default:
        return false;
    }
}

// True for types whose record bytes hold a memo block number instead of the value; B counts only
// outside Visual FoxPro, where it is an inline double.
bool keepsValueInMemo(char type, bool visualFoxPro)
{
    return type == 'M' || type == 'G' || type == 'P' || type == 'W' ||
           (type == 'B' && !visualFoxPro);
}

// The column type of a field, or ftUnknown for a type letter we do not know.
TFieldType columnType(const DbfField &field, quint8 flags, bool visualFoxPro)
{
    switch (field.type) {
    case 'C':
        return ftString;
    case 'N':
        // Decimals are checked first, so N(10,2) is ftFloat; without them a width of up to 9
        // digits gives ftInteger and N(10) gives ftLargeint.
        if (field.decimals > 0)
            return ftFloat;
        return field.length <= 9 ? ftInteger : ftLargeint;
    case 'F':
        return ftFloat;
    case 'D':
        return ftDate;
    case 'L':
        return ftBoolean;
    case 'M':
        // Since the flags are 0 outside Visual FoxPro, M is always ftMemo there.
        return (flags & kFlagBinary) ? ftBlob : ftMemo;
    case 'G':
    case 'P':
    case 'W':
        return ftBlob;
    case 'B':
        return visualFoxPro ? ftFloat : ftBlob;
    case 'I':
        return ftInteger;
    case 'Y':
        return ftCurrency;
    case 'T':
        return ftDateTime;
    case 'V':
        return (flags & kFlagBinary) ? ftBytes : ftString;
    case 'Q':
        return ftBytes;
    default:
        return ftUnknown;
    }
}

// What is impossible about a field's length, or an empty text.
QString lengthProblem(const DbfField &field, bool visualFoxPro)
{
    // expect yields an empty text on a match, so each case can return it directly as "no problem".
    const auto expect = [&field](int length) {
        return field.length == length
                   ? QString()
                   : QStringLiteral("field %1 of type %2 has length %3 instead of %4")
                         .arg(field.name, QChar(field.type))
                         .arg(field.length)
                         .arg(length);
    };
    // Checked first so every type-specific rule below works on a positive width.
    if (field.length <= 0)
        return QStringLiteral("field %1 has length 0").arg(field.name);
    switch (field.type) {
    case 'D':
        return expect(8);
    case 'L':
        return expect(1);
    case 'I':
        return expect(4);
    case 'Y':
    case 'T':
        return expect(8);
    case 'B':
        if (visualFoxPro)
            return expect(8);
        break;
    case 'N':
    case 'F':
        // The width must leave room before the decimal point: N(5,5) is refused, N(6,5) passes.
        if (field.decimals >= field.length) {
            return QStringLiteral("field %1 has %2 decimals in a width of %3")
                .arg(field.name)
                .arg(field.decimals)
                .arg(field.length);
        }
        break;
    default:
        break;
    }
    // Reached by M, G, P, W and by B outside Visual FoxPro; a Visual FoxPro B already returned
    // above with its 8-byte check.
    if (keepsValueInMemo(field.type, visualFoxPro) && field.length != 4 && field.length != 10) {
        return QStringLiteral("memo field %1 has length %2 instead of 10 or 4")
            .arg(field.name)
            .arg(field.length);
    }
    return {};
}

// The memo file beside the table, by the kinds its version byte suggests.
std::optional<DbfMemoFile::Location> findMemoFile(const QString &path, quint8 version)
{
    using Kind = DbfMemoFile::Kind;
    const QFileInfo info(path);
    const QString base = info.path() + QLatin1Char('/') + info.completeBaseName();
    // The case of the table's suffix decides which case of memo suffix is tried first: DATA.DBF
    // tries DATA.FPT before DATA.fpt.
    const bool upper = info.suffix() == info.suffix().toUpper();
    const auto candidate = [&](const char *suffix) {
        const QString lower = QString::fromLatin1(suffix);
        const QString first = base + (upper ? lower.toUpper() : lower);
        if (QFileInfo::exists(first))
            return first;
        const QString second = base + (upper ? lower : lower.toUpper());
        return QFileInfo::exists(second) ? second : QString();
    };
    const QString fpt = candidate(".fpt");
    const QString dbt = candidate(".dbt");
    // Only when both a .fpt and a .dbt exist does the version choose, FoxPro versions taking the
    // .fpt; a lone memo file is used whatever the version says.
    const bool foxPro = isVisualFoxPro(version) || version == 0xF5 || version == 0xFB;
    if (!fpt.isEmpty() && (foxPro || dbt.isEmpty()))
        return DbfMemoFile::Location{fpt, Kind::FoxPro};
    if (!dbt.isEmpty())
        return DbfMemoFile::Location{dbt, version == 0x83 ? Kind::DBase3 : Kind::DBase4};
    return std::nullopt;
}

// Reads the header and the field descriptors, and checks them against the file.
DbfLayout readLayout(const QString &path)
{
    QFile file(path);
    openForReading(file);
    const qint64 fileSize = file.size();
    const QByteArray head = file.read(kFileHeaderSize);
    if (head.size() < kFileHeaderSize) {
        throw damagedTableFile(
            path, QStringLiteral("the header is incomplete (%1 bytes)").arg(head.size()));
    }

    DbfLayout layout;
    layout.path = path;
    layout.version = quint8(head[0]);
    // dBase 7 gets its own message instead of a damage report, since its layout differs rather
    // than being broken.
    if (layout.version == 0x04 || layout.version == 0x8C) {
        throw DatabaseError(QStringLiteral("Table file %1 is a dBase 7 table, which can't be read")
                                .arg(QDir::toNativeSeparators(path)));
    }
    if (!isKnownVersion(layout.version)) {
        throw damagedTableFile(path, QStringLiteral("the version byte 0x%1 is not an xBase one")
                                         .arg(layout.version, 2, 16, QLatin1Char('0')));
    }
    layout.visualFoxPro = isVisualFoxPro(layout.version);
    // Positions follow the header table in DbfFile.h: record count at 4, header length at 8,
    // record length at 10, language driver at 29.
    layout.recordCount = ByteOrder::le32(head.constData() + 4);
    layout.headerLength = ByteOrder::le16(head.constData() + 8);
    layout.recordLength = ByteOrder::le16(head.constData() + 10);
    layout.codePage = CodePage::fromLanguageDriver(quint8(head[29]));

    // Needs at least 64 bytes, the header plus one descriptor; this also keeps the read below from
    // asking for a negative size.
    if (layout.headerLength < kFileHeaderSize + kDescriptorSize) {
        throw damagedTableFile(path,
                               QStringLiteral("the header length %1 leaves no room for a field")
                                   .arg(layout.headerLength));
    }
    if (layout.headerLength > fileSize) {
        throw damagedTableFile(path, QStringLiteral("the header claims %1 bytes, the file has %2")
                                         .arg(layout.headerLength)
                                         .arg(fileSize));
    }
    // Joined to the first 32 bytes so descriptor positions below are file offsets.
    const QByteArray header = head + file.read(layout.headerLength - kFileHeaderSize);

    // Record offsets start at 1 because byte 0 of each record is the deletion flag; null bits are
    // handed out from bit 0 in descriptor order.
    int offset = 1;
    int nextNullBit = 0;
    // Stops at the 0x0D terminator or where a whole descriptor no longer fits, so bytes after the
    // terminator, such as a Visual FoxPro backlink, are never taken for fields.
    for (int pos = kFileHeaderSize;
         pos + kDescriptorSize <= layout.headerLength && header[pos] != kDescriptorsEnd;
         pos += kDescriptorSize) {
        const char *d = header.constData() + pos;
        if (d[0] == 0 && d[11] == 0)
            break; // zero padding after the last descriptor
        DbfField field;
        field.name = layout.codePage.decode(d, qstrnlen(d, 11)).trimmed();
        field.type = char(QChar::toUpper(uint(uchar(d[11]))));
        field.length = uchar(d[16]);
        field.decimals = uchar(d[17]);
        // For C the decimals byte is the high byte of the width: length 0x10 with decimals 0x01
        // gives 272 bytes.
        if (field.type == 'C') {
            field.length |= field.decimals << 8;
            field.decimals = 0;
        }
        field.offset = offset;
        // The running offset grows before hidden fields are skipped, so visible fields after them
        // keep their true positions.
        offset += field.length;
        const quint8 flags = layout.visualFoxPro ? quint8(d[18]) : 0;

        // The _NullFlags field (type '0') and system fields do not become columns; only the
        // position of the former is kept, for the cursor.
        if (field.type == '0' || (flags & kFlagSystem)) {
            if (field.type == '0') {
                layout.nullFlagsOffset = field.offset;
                layout.nullFlagsLength = field.length;
            }
            continue;
        }
        field.fieldType = columnType(field, flags, layout.visualFoxPro);
        if (field.fieldType == ftUnknown) {
            throw damagedTableFile(path, QStringLiteral("field %1 has the unknown type '%2'")
                                             .arg(field.name, QChar(uchar(d[11]))));
        }
        const QString problem = lengthProblem(field, layout.visualFoxPro);
        if (!problem.isEmpty())
            throw damagedTableFile(path, problem);
        // lengthProblem already limited memo-type fields to widths 4 and 10, so width 4 here means
        // the pointer is a 4-byte integer.
        field.binaryPointer =
            keepsValueInMemo(field.type, layout.visualFoxPro) && field.length == 4;
        // Bits go per field in descriptor order, the length bit before the null bit: a nullable V
        // then a nullable N get bits 0 and 1, then bit 2.
        if (layout.visualFoxPro) {
            if (field.type == 'V' || field.type == 'Q')
                field.varLengthBit = nextNullBit++;
            if (flags & kFlagNullable)
                field.nullBit = nextNullBit++;
        }
        layout.fields.append(field);
    }

    if (layout.fields.isEmpty())
        throw damagedTableFile(path, QStringLiteral("it has no fields"));
    // offset began at 1, so it already counts the deletion flag: fields 10 and 8 wide must match a
    // record length of 19.
    if (offset != layout.recordLength) {
        throw damagedTableFile(
            path, QStringLiteral("the fields take %1 bytes but the header gives records of %2")
                      .arg(offset)
                      .arg(layout.recordLength));
    }
    // Each assigned bit must fall within the _NullFlags bytes; when that field is absent its
    // length is 0 and any assigned bit fails.
    if (nextNullBit > layout.nullFlagsLength * 8) {
        throw damagedTableFile(path,
                               QStringLiteral("the _NullFlags field is missing or too short"));
    }
    // Only a shortfall is refused; extra bytes after the records, such as a trailing 0x1A, are
    // allowed.
    const qint64 needed = layout.headerLength + layout.recordCount * layout.recordLength;
    if (needed > fileSize) {
        throw damagedTableFile(path, QStringLiteral("the file is shorter than its header says (%1 "
                                                    "records of %2 bytes need %3 bytes, it has %4)")
                                         .arg(layout.recordCount)
                                         .arg(layout.recordLength)
                                         .arg(needed)
                                         .arg(fileSize));
    }

    const bool needsMemo =
        std::any_of(layout.fields.cbegin(), layout.fields.cend(), [&layout](const DbfField &field) {
            return keepsValueInMemo(field.type, layout.visualFoxPro);
        });
    if (needsMemo) {
        layout.memo = findMemoFile(path, layout.version);
        if (!layout.memo) {
            throw DatabaseError(
                QStringLiteral("The memo file of table file %1 is missing (a .dbt or .fpt file "
                               "of the same name)")
                    .arg(QDir::toNativeSeparators(path)));
        }
        // Built only to check the memo header now and dropped at once; each cursor opens its own
        // DbfMemoFile.
        DbfMemoFile check(*layout.memo, path);
    }
    return layout;
}

} // namespace

DbfFile::DbfFile(std::shared_ptr<const DbfLayout> layout)
    : TableFile(layout->path), m_layout(std::move(layout))
{
    for (const DbfField &field : m_layout->fields)
        m_columns.append(ColumnInfo{field.name, field.fieldType});
    // Columns follow layout.fields in order, hidden fields already left out, so a column index is
    // an index into fields.
    makeNamesUnique(m_columns);
}

std::unique_ptr<DbfFile> DbfFile::open(const QString &path)
{
    // Built with new because the constructor is private and make_unique could not reach it.
    return std::unique_ptr<DbfFile>(
        new DbfFile(std::make_shared<const DbfLayout>(readLayout(path))));
}

std::unique_ptr<TableCursor> DbfFile::cursor() const
{
    // Each cursor shares the already-parsed layout, so making more cursors never rereads the
    // header.
    return std::make_unique<DbfCursor>(m_layout);
}
