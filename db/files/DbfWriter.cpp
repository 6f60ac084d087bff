/*
 * Writes an xBase table and, when any field is M, its memo file. The constructor checks the
 * fields, truncates both files and reserves zeroed room for the table header and the 512-byte memo
 * header. append encodes each value at its fixed width, and writeMemo stores memo text in whole
 * blocks as it arrives. finish must come last: it adds the 0x1A end byte and then seeks back to
 * fill in both headers, now that the record count and next free memo block are known. The
 * destructor calls finish when it was skipped and drops its error.
 */
#include "DbfWriter.h"

#include "ByteOrder.h"
#include "core/Error.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr char kDescriptorsEnd = 0x0D;
constexpr char kEndOfFile = 0x1A;
constexpr int kMemoHeaderSize = 512;
constexpr int kFoxProBlockSize = 64;

int fixedLength(char type)
{
    switch (type) {
    case 'D':
        return 8;
    case 'L':
        return 1;
    case 'M':
        return 10;
    default:
        return 0;
    }
}

QByteArray rightAligned(const QByteArray &text, int width)
{
    return text.rightJustified(width, ' ');
}

} // namespace

DbfWriter::DbfWriter(const QString &path, const QVector<DbfFieldSpec> &fields, MemoStyle memoStyle,
                     int codePage)
    : m_path(path), m_fields(fields), m_memoStyle(memoStyle),
      m_codePage(CodePage::fromNumber(codePage)), m_file(path)
{
    bool hasMemo = false;
    for (DbfFieldSpec &field : m_fields) {
        // D, L and M get their standard widths whatever the spec says; other types keep theirs.
        if (fixedLength(field.type) > 0)
            field.length = fixedLength(field.type);
        const bool known = QByteArrayLiteral("CNFDLM").contains(field.type);
        // Widths above 254 are refused even for C, since only one byte of the width is written;
        // names over 11 Latin-1 bytes would not fit the descriptor.
        if (!known || field.length < 1 || field.length > 254 || field.name.toLatin1().size() > 11)
            fail(QStringLiteral("field %1 can't be stored").arg(field.name));
        m_recordLength += field.length;
        hasMemo = hasMemo || field.type == 'M';
    }
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(m_file.errorString());
    // 32 header bytes, 32 per field and the 0x0D terminator: three fields give 129 bytes.
    const int headerLength = 32 + 32 * int(m_fields.size()) + 1;
    write(m_file, QByteArray(headerLength, '\0'));

    if (hasMemo) {
        const QFileInfo info(path);
        const QString suffix =
            memoStyle == MemoStyle::FoxPro ? QStringLiteral(".fpt") : QStringLiteral(".dbt");
        m_memo.setFileName(info.path() + QLatin1Char('/') + info.completeBaseName() + suffix);
        if (!m_memo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail(m_memo.errorString());
        m_memoBlockSize = memoStyle == MemoStyle::FoxPro ? kFoxProBlockSize : 512;
        // The first block after the 512-byte header: block 1 with 512-byte blocks, block 8 with
        // FoxPro's 64.
        m_nextMemoBlock = kMemoHeaderSize / m_memoBlockSize;
        write(m_memo, QByteArray(kMemoHeaderSize, '\0'));
    }
}

DbfWriter::~DbfWriter()
{
    if (!m_finished) {
        try {
            finish();
        } catch (const DatabaseError &) {
            // A destructor must not throw; finish() explicitly to see the error.
        }
    }
}

void DbfWriter::fail(const QString &problem) const
{
    throw DatabaseError(QStringLiteral("Can't write table file %1: %2")
                            .arg(QDir::toNativeSeparators(m_path), problem));
}

void DbfWriter::write(QFile &file, const QByteArray &bytes)
{
    if (file.write(bytes) != bytes.size())
        fail(file.errorString());
}

qint64 DbfWriter::writeMemo(const QByteArray &bytes)
{
    QByteArray block;
    switch (m_memoStyle) {
    case MemoStyle::DBase3:
        block = bytes + QByteArray(2, kEndOfFile);
        break;
    case MemoStyle::DBase4:
        block = QByteArray("\xFF\xFF\x08\x00", 4) + QByteArray(4, '\0') + bytes;
        ByteOrder::putLe32(block.data() + 4, quint32(bytes.size() + 8));
        break;
    case MemoStyle::FoxPro:
        block = QByteArray(8, '\0') + bytes;
        ByteOrder::putBe32(block.data(), 1);
        ByteOrder::putBe32(block.data() + 4, quint32(bytes.size()));
        break;
    }
    // Rounds up to whole blocks and pads with zeros: a 100-byte FoxPro value plus its 8-byte head
    // takes 2 blocks of 64 and 20 bytes of padding.
    const qint64 blocks = (block.size() + m_memoBlockSize - 1) / m_memoBlockSize;
    block.append(QByteArray(blocks * m_memoBlockSize - block.size(), '\0'));
    write(m_memo, block);
    const qint64 first = m_nextMemoBlock;
    // The first block number is returned for the field to store; the next value starts after the
    // padding.
    m_nextMemoBlock += blocks;
    return first;
}

QByteArray DbfWriter::encodeField(const DbfFieldSpec &field, const QVariant &value)
{
    // NULL becomes blanks, which the reader takes as NULL for N, F, D, L and M.
    if (!value.isValid() || value.isNull())
        return QByteArray(field.length, ' ');
    QByteArray text;
    switch (field.type) {
    case 'C':
        // Truncation is on, so text longer than the width is cut instead of failing.
        return m_codePage.encode(value.toString()).leftJustified(field.length, ' ', true);
    case 'N':
    case 'F':
        text = field.decimals > 0 ? QByteArray::number(value.toDouble(), 'f', field.decimals)
                                  : QByteArray::number(value.toLongLong());
        // Numbers are never cut: 123456 in an N(5) field throws.
        if (text.size() > field.length)
            fail(QStringLiteral("%1 is too wide for field %2")
                     .arg(QString::fromLatin1(text), field.name));
        return rightAligned(text, field.length);
    case 'D': {
        const QDate date = value.toDate();
        if (!date.isValid())
            return QByteArray(field.length, ' ');
        return date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    }
    case 'L':
        return value.toBool() ? "T" : "F";
    case 'M':
        // The memo text is written first, and the field keeps its block number as digits
        // right-aligned in 10 bytes.
        return rightAligned(QByteArray::number(writeMemo(m_codePage.encode(value.toString()))),
                            field.length);
    default:
        return QByteArray(field.length, ' ');
    }
}

void DbfWriter::append(const QVector<QVariant> &row, bool deleted)
{
    QByteArray record(1, deleted ? '*' : ' ');
    for (int i = 0; i < m_fields.size(); ++i)
        record += encodeField(m_fields[i], i < row.size() ? row[i] : QVariant());
    write(m_file, record);
    ++m_records;
}

void DbfWriter::finish()
{
    // Set first so the destructor never runs finish again after a failure here.
    m_finished = true;
    write(m_file, QByteArray(1, kEndOfFile));

    const bool hasMemo = m_memo.isOpen();
    quint8 version = 0x03;
    if (hasMemo) {
        // The version byte tells readers which memo layout to expect: 0x83 dBase III, 0x8B dBase
        // IV, 0xF5 FoxPro.
        version = m_memoStyle == MemoStyle::DBase3   ? 0x83
                  : m_memoStyle == MemoStyle::DBase4 ? 0x8B
                                                     : 0xF5;
    }
    const int headerLength = 32 + 32 * int(m_fields.size()) + 1;
    QByteArray header(headerLength, '\0');
    header[0] = char(version);
    header[1] = char(m_lastUpdate.year() - 1900);
    header[2] = char(m_lastUpdate.month());
    header[3] = char(m_lastUpdate.day());
    ByteOrder::putLe32(header.data() + 4, quint32(m_records));
    ByteOrder::putLe16(header.data() + 8, quint16(headerLength));
    ByteOrder::putLe16(header.data() + 10, quint16(m_recordLength));
    header[29] = char(m_codePage.languageDriver());
    for (int i = 0; i < m_fields.size(); ++i) {
        const DbfFieldSpec &field = m_fields[i];
        char *d = header.data() + 32 + 32 * i;
        const QByteArray name = field.name.toLatin1();
        std::copy(name.cbegin(), name.cend(), d);
        d[11] = field.type;
        d[16] = char(field.length);
        d[17] = char(field.decimals);
    }
    header[headerLength - 1] = kDescriptorsEnd;
    // The header is written last, over the zeros reserved by the constructor, because the record
    // count is known only now.
    if (!m_file.seek(0))
        fail(m_file.errorString());
    write(m_file, header);
    m_file.close();

    if (hasMemo) {
        QByteArray memoHeader(8, '\0');
        if (m_memoStyle == MemoStyle::FoxPro) {
            ByteOrder::putBe32(memoHeader.data(), quint32(m_nextMemoBlock));
            ByteOrder::putBe16(memoHeader.data() + 6, quint16(m_memoBlockSize));
        } else {
            ByteOrder::putLe32(memoHeader.data(), quint32(m_nextMemoBlock));
        }
        if (!m_memo.seek(0))
            fail(m_memo.errorString());
        write(m_memo, memoHeader);
        if (m_memoStyle == MemoStyle::DBase4) {
            QByteArray blockSize(2, '\0');
            ByteOrder::putLe16(blockSize.data(), quint16(m_memoBlockSize));
            // dBase IV also keeps the block size at offset 20, where the reader looks for it.
            m_memo.seek(20);
            write(m_memo, blockSize);
        }
        m_memo.close();
    }
}
