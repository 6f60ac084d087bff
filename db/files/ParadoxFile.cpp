/*
 * Opens a Paradox table by reading and checking its header and block chain into a ParadoxLayout
 * before pxlib sees the file. readLayout reads the fixed part of the header and checks the file
 * type, version, block size, field count and record size. It then reads the rest of the header,
 * decodes each field's type, size and name, and walks the chain with readBlocks. Last, it finds
 * the .mb file when a field needs one. The layout is const and shared by the ParadoxFile and every
 * cursor it makes, and open() builds one cursor at once so that pxlib's refusals surface there.
 */
#include "ParadoxFile.h"

#include "ByteOrder.h"
#include "ParadoxCursor.h"
#include "PxDocument.h"
#include "core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The fixed part of the header is 0x58 bytes; from version 5, an extension of 0x20 bytes follows
// it.
constexpr int kBaseHeader = 0x58;
constexpr int kDataHeader = 0x20;
constexpr int kBlockHeader = 6;
// This marker means that the real encryption word lies at 0x5C, in the version-5 extension.
constexpr quint32 kEncryptionElsewhere = 0xFF00FF00;

// Any type byte not listed gives ftUnknown, which readLayout refuses.
TFieldType columnType(int pxType)
{
    switch (pxType) {
    case pxfAlpha:
        return ftString;
    case pxfDate:
        return ftDate;
    case pxfShort:
        return ftSmallint;
    case pxfLong:
        return ftInteger;
    case pxfCurrency:
        return ftCurrency;
    case pxfNumber:
        return ftFloat;
    case pxfLogical:
        return ftBoolean;
    case pxfMemoBLOb:
    case pxfFmtMemoBLOb:
        return ftMemo;
    case pxfBLOb:
    case pxfOLE:
    case pxfGraphic:
        return ftBlob;
    case pxfTime:
        return ftTime;
    case pxfTimestamp:
        return ftDateTime;
    case pxfAutoInc:
        return ftAutoInc;
    case pxfBCD:
        return ftBCD;
    case pxfBytes:
        return ftBytes;
    default:
        return ftUnknown;
    }
}

// Memo and blob types are the ones whose values may continue in the .mb file.
bool isBlobType(int pxType)
{
    return columnType(pxType) == ftMemo || columnType(pxType) == ftBlob;
}

// The length a field of that type and size byte takes in the record, or 0
// when the size byte is impossible for the type.
int fieldLength(int pxType, int size)
{
    // Long with size byte 4 takes 4 bytes; with size byte 8 it gives 0 and is refused. For BCD,
    // the size byte holds the decimals (up to 32), while the record always takes 17 bytes. Alpha
    // and Bytes take the size byte as it is, so a size of 0 is refused. Blob types need at least
    // 10 bytes for the pointer, the length and the modification number.
    switch (pxType) {
    case pxfLogical:
        return size == 1 ? 1 : 0;
    case pxfShort:
        return size == 2 ? 2 : 0;
    case pxfDate:
    case pxfLong:
    case pxfTime:
    case pxfAutoInc:
        return size == 4 ? 4 : 0;
    case pxfCurrency:
    case pxfNumber:
    case pxfTimestamp:
        return size == 8 ? 8 : 0;
    case pxfBCD:
        return size <= 32 ? 17 : 0;
    case pxfAlpha:
    case pxfBytes:
        return size;
    default:
        return isBlobType(pxType) && size >= 10 ? size : 0;
    }
}

// Holds references, not copies: readLayout appends to the header after building the reader, and
// every later check sees the grown array. The reader must not outlive the path and header it
// refers to.
class HeaderReader {
public:
    HeaderReader(const QString &path, const QByteArray &header) : m_path(path), m_header(header) {}

    // end is an exclusive offset: need(0x58) passes only when bytes 0 to 0x57 are present.
    void need(qsizetype end, const char *what) const
    {
        if (end > m_header.size()) {
            throw damagedTableFile(
                m_path, QStringLiteral("the header ends before its %1").arg(QLatin1String(what)));
        }
    }
    const char *at(qsizetype offset) const { return m_header.constData() + offset; }
    // The offset of the NUL that ends the text at offset, within limit bytes.
    qsizetype textEnd(qsizetype offset, qsizetype limit, const char *what) const
    {
        // The search stops at the header's end even when limit reaches further; finding no NUL
        // raises an error.
        const qsizetype end = std::min(m_header.size(), offset + limit);
        for (qsizetype i = offset; i < end; ++i) {
            if (m_header[i] == 0)
                return i;
        }
        throw damagedTableFile(
            m_path, QStringLiteral("the header holds no complete %1").arg(QLatin1String(what)));
    }

private:
    const QString &m_path;
    const QByteArray &m_header;
};

QString findBlobFile(const QString &path)
{
    const QFileInfo info(path);
    const QString base = info.path() + QLatin1Char('/') + info.completeBaseName();
    // The spellings are tried in order and the first one that exists wins; an empty string means
    // none exists.
    for (const char *suffix : {".mb", ".MB", ".Mb"}) {
        if (QFileInfo::exists(base + QLatin1String(suffix)))
            return base + QLatin1String(suffix);
    }
    return {};
}

// Walks the chain of data blocks, checking each against the file.
void readBlocks(QFile &file, ParadoxLayout &layout, int firstBlock, int fileBlocks)
{
    // Block number 0 ends the chain, so a table whose first block is 0 has no records.
    int number = firstBlock;
    while (number != 0) {
        if (number < 1 || number > fileBlocks) {
            throw damagedTableFile(layout.path, QStringLiteral("the block chain points to block %1 "
                                                               "of %2")
                                                    .arg(number)
                                                    .arg(fileBlocks));
        }
        // Visiting more blocks than the file holds means some block came twice. This check also
        // bounds the loop at fileBlocks passes.
        if (layout.blocks.size() >= fileBlocks)
            throw damagedTableFile(layout.path, QStringLiteral("the block chain runs in a circle"));
        char head[kBlockHeader];
        const qint64 offset = layout.headerSize + qint64(number - 1) * layout.blockSize;
        if (!file.seek(offset) || file.read(head, kBlockHeader) != kBlockHeader)
            throw damagedTableFile(layout.path,
                                   QStringLiteral("block %1 can't be read").arg(number));
        // With records of 40 bytes, a last-record offset of 80 means 3 records; a negative offset
        // means none. The offset must be a multiple of the record size.
        const auto lastRecord = qint16(ByteOrder::le16(head + 4));
        const int records = lastRecord < 0 ? 0 : lastRecord / layout.recordSize + 1;
        if ((lastRecord >= 0 && lastRecord % layout.recordSize != 0) ||
            kBlockHeader + records * layout.recordSize > layout.blockSize) {
            throw damagedTableFile(
                layout.path,
                QStringLiteral("block %1 claims more records than it can hold").arg(number));
        }
        layout.blocks.append(ParadoxBlock{number, records});
        layout.recordCount += records;
        // The next block's number is in the first two bytes of this block's header.
        number = ByteOrder::le16(head);
    }
}

ParadoxLayout readLayout(const QString &path)
{
    QFile file(path);
    openForReading(file);
    const qint64 fileSize = file.size();
    // A short read leaves the array shorter, and need() below then raises the error.
    QByteArray header = file.read(kBaseHeader);
    HeaderReader reader(path, header);
    reader.need(kBaseHeader, "fixed part");

    ParadoxLayout layout;
    layout.path = path;
    layout.recordSize = ByteOrder::le16(reader.at(0x00));
    layout.headerSize = ByteOrder::le16(reader.at(0x02));
    const int fileType = uchar(*reader.at(0x04));
    const int blockKb = uchar(*reader.at(0x05));
    // The announced record count is compared with the sum over the chain once the chain is walked.
    const qint64 announced = ByteOrder::le32(reader.at(0x06));
    const int fileBlocks = ByteOrder::le16(reader.at(0x0C));
    const int firstBlock = ByteOrder::le16(reader.at(0x0E));
    const int fieldCount = ByteOrder::le16(reader.at(0x21));
    // Not const: from version 5, a marker here is replaced by the word at 0x5C.
    quint32 encryption = ByteOrder::le32(reader.at(0x25));
    const int version = uchar(*reader.at(0x39));

    // Other file types belong to the table but are not tables, so this error is a plain
    // DatabaseError rather than a damaged-table error.
    if (fileType != 0 && fileType != 2) {
        throw DatabaseError(QStringLiteral("%1 is not a Paradox table (file type %2: an index or "
                                           "other file of the table)")
                                .arg(QDir::toNativeSeparators(path))
                                .arg(fileType));
    }
    if (version < 3 || version > 12)
        throw damagedTableFile(path, QStringLiteral("unknown version %1").arg(version));
    if (blockKb != 1 && blockKb != 2 && blockKb != 3 && blockKb != 4 && blockKb != 8 &&
        blockKb != 16 && blockKb != 32) {
        throw damagedTableFile(path, QStringLiteral("impossible block size of %1 KB").arg(blockKb));
    }
    // Each block size in KB is one of the values above, so blocks run from 1024 to 32768 bytes.
    layout.blockSize = blockKb * 1024;
    if (fieldCount < 1 || fieldCount > 255)
        throw damagedTableFile(path,
                               QStringLiteral("impossible number of fields (%1)").arg(fieldCount));
    // One record plus the 6-byte block header must fit in a block.
    if (layout.recordSize < 1 || layout.recordSize + kBlockHeader > layout.blockSize)
        throw damagedTableFile(
            path, QStringLiteral("impossible record size (%1)").arg(layout.recordSize));
    // The header size is checked against the file before the rest of the header is read.
    if (layout.headerSize > fileSize) {
        throw damagedTableFile(path, QStringLiteral("the header claims %1 bytes, the file has %2")
                                         .arg(layout.headerSize)
                                         .arg(fileSize));
    }
    // The header now holds headerSize bytes, or fewer on a short read, which the reader's later
    // need() checks catch.
    header += file.read(layout.headerSize - kBaseHeader);

    qsizetype pos = kBaseHeader;
    // Versions before 5 have no code-page field and get code page 437.
    int codePage = 437;
    if (version >= 5) {
        reader.need(kBaseHeader + kDataHeader, "data header");
        if (encryption == kEncryptionElsewhere)
            encryption = ByteOrder::le32(reader.at(0x5C));
        codePage = ByteOrder::le16(reader.at(0x6A));
        pos += kDataHeader;
    } else if (encryption == kEncryptionElsewhere) {
        encryption = 0;
    }
    if (encryption != 0) {
        throw DatabaseError(QStringLiteral("Table file %1 is password-protected; encrypted "
                                           "Paradox tables can't be read")
                                .arg(QDir::toNativeSeparators(path)));
    }
    layout.codePage = CodePage::fromNumber(codePage);

    reader.need(pos + fieldCount * 2, "field types");
    int offset = 0;
    for (int i = 0; i < fieldCount; ++i) {
        ParadoxField field;
        field.pxType = uchar(*reader.at(pos + 2 * i));
        const int size = uchar(*reader.at(pos + 2 * i + 1));
        field.fieldType = columnType(field.pxType);
        field.length = fieldLength(field.pxType, size);
        field.decimals = field.pxType == pxfBCD ? size : 0;
        if (field.fieldType == ftUnknown || field.length == 0) {
            throw damagedTableFile(path, QStringLiteral("field %1 has the impossible type %2 with "
                                                        "size %3")
                                             .arg(i + 1)
                                             .arg(field.pxType)
                                             .arg(size));
        }
        field.offset = offset;
        offset += field.length;
        layout.fields.append(field);
    }
    if (offset != layout.recordSize) {
        throw damagedTableFile(
            path, QStringLiteral("the fields take %1 bytes but the header gives records of %2")
                      .arg(offset)
                      .arg(layout.recordSize));
    }
    // Skips the table-name pointer and the field-name pointers. With 3 fields and version 7, pos
    // moves from 0x78 to 0x78 + 6 + 4 + 12 = 0x8E.
    pos += fieldCount * 2 + 4 + fieldCount * 4;
    const int tableNameLength = version >= 12 ? 261 : 79;
    reader.need(pos + tableNameLength, "table name");
    // The table name is not kept; this only checks that it ends with a NUL inside its slot.
    reader.textEnd(pos, tableNameLength, "table name");
    pos += tableNameLength;
    for (ParadoxField &field : layout.fields) {
        // pxlib reads a name of up to 299 bytes.
        const qsizetype end = reader.textEnd(pos, 299, "field name");
        field.name = layout.codePage.decode(reader.at(pos), end - pos);
        pos = end + 1;
    }

    // The whole declared block area must lie inside the file, so any block number up to fileBlocks
    // can be read.
    if (layout.headerSize + qint64(fileBlocks) * layout.blockSize > fileSize) {
        throw damagedTableFile(path, QStringLiteral("the file is shorter than its header says (%1 "
                                                    "blocks of %2 bytes after %3 bytes of header)")
                                         .arg(fileBlocks)
                                         .arg(layout.blockSize)
                                         .arg(layout.headerSize));
    }
    readBlocks(file, layout, firstBlock, fileBlocks);
    // The sum of the records over the chain must equal the announced count.
    if (layout.recordCount != announced) {
        throw damagedTableFile(path, QStringLiteral("the header announces %1 records, its blocks "
                                                    "hold %2")
                                         .arg(announced)
                                         .arg(layout.recordCount));
    }

    // A blob file is looked up only when some field has a memo or blob type; if it is missing, the
    // table is refused.
    if (std::any_of(layout.fields.cbegin(), layout.fields.cend(),
                    [](const ParadoxField &field) { return isBlobType(field.pxType); })) {
        layout.blobPath = findBlobFile(path);
        if (layout.blobPath.isEmpty()) {
            throw DatabaseError(QStringLiteral("The blob file of table file %1 is missing (a .mb "
                                               "file of the same name)")
                                    .arg(QDir::toNativeSeparators(path)));
        }
    }
    return layout;
}

} // namespace

ParadoxFile::ParadoxFile(std::shared_ptr<const ParadoxLayout> layout)
    : TableFile(layout->path), m_layout(std::move(layout))
{
    for (const ParadoxField &field : m_layout->fields)
        m_columns.append(ColumnInfo{field.name, field.fieldType});
    makeNamesUnique(m_columns);
}

std::unique_ptr<ParadoxFile> ParadoxFile::open(const QString &path)
{
    // The layout is made const once and shared, so cursors never change it.
    auto layout = std::make_shared<const ParadoxLayout>(readLayout(path));
    auto file = std::unique_ptr<ParadoxFile>(new ParadoxFile(layout));
    // Opening one cursor lets pxlib read the header and the blob file once,
    // so that what it refuses is refused here.
    ParadoxCursor check(layout);
    return file;
}

std::unique_ptr<TableCursor> ParadoxFile::cursor() const
{
    // Each cursor opens its own QFile, pxlib document and blob file, sharing only the layout.
    return std::make_unique<ParadoxCursor>(m_layout);
}
