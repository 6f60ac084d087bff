/*
 * Opens table files and adapts their cursors to row sources. openTableFile reads the first 32
 * bytes to turn away files that hold several tables, recognising them by content before extension.
 * It then picks the Paradox, xBase or CSV reader by extension. scan wraps a fresh cursor in
 * CursorRowSource, which asks the cursor for every column on each row. The helpers give the
 * readers shared error messages and unique column names.
 */
#include "TableFile.h"

#include "CsvFile.h"
#include "DbfFile.h"
#include "ParadoxFile.h"
#include "core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// Owns its cursor, so a scan does not depend on the TableFile that made it.
class CursorRowSource : public RowSource {
public:
    CursorRowSource(QVector<ColumnInfo> columns, std::unique_ptr<TableCursor> cursor)
        : m_columns(std::move(columns)), m_cursor(std::move(cursor))
    {
    }

    QVector<ColumnInfo> columns() const override { return m_columns; }

    bool next(QVector<QVariant> &row) override
    {
        if (!m_cursor->next())
            return false;
        // The row is resized to the column count and every column is decoded, since a full scan
        // needs them all.
        row.resize(m_columns.size());
        for (int i = 0; i < m_columns.size(); ++i)
            row[i] = m_cursor->value(i);
        return true;
    }

private:
    QVector<ColumnInfo> m_columns;
    std::unique_ptr<TableCursor> m_cursor;
};

QString displayPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The driver that reads a file holding several tables, judged by its first
// bytes (an SQLite file often ends in .db) and then by its extension.
QString multiTableDriver(const QString &path, const QByteArray &head)
{
    // The SQLite header is 16 bytes including a trailing zero byte, and the literal keeps that
    // byte.
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return QStringLiteral("SQLITE");
    // Access files carry their format tag at byte offsets 4 to 18.
    const QByteArray jetTag = head.mid(4, 15);
    if (jetTag == "Standard Jet DB" || jetTag == "Standard ACE DB")
        return QStringLiteral("MSACCESS");
    const QString suffix = QFileInfo(path).suffix().toLower();
    // A file that is too short or has no tag is still refused by its extension.
    if (suffix == QLatin1String("mdb") || suffix == QLatin1String("accdb"))
        return QStringLiteral("MSACCESS");
    return {};
}

} // namespace

std::unique_ptr<RowSource> TableFile::scan() const
{
    return std::make_unique<CursorRowSource>(columns(), cursor());
}

void TableFile::makeNamesUnique(QVector<ColumnInfo> &columns)
{
    QSet<QString> seen;
    // Names are compared in lower case, so "Id" and "ID" collide: columns "", "Id", "ID", "ID"
    // become "Field1", "Id", "ID_2", "ID_3". The counter climbs past any taken name.
    for (int i = 0; i < columns.size(); ++i) {
        QString &name = columns[i].name;
        // A blank name takes its 1-based position.
        if (name.trimmed().isEmpty())
            name = QStringLiteral("Field%1").arg(i + 1);
        QString candidate = name;
        for (int n = 2; seen.contains(candidate.toLower()); ++n)
            candidate = QStringLiteral("%1_%2").arg(name).arg(n);
        name = candidate;
        seen.insert(candidate.toLower());
    }
}

DatabaseError damagedTableFile(const QString &path, const QString &problem)
{
    return DatabaseError(
        QStringLiteral("Table file %1 is damaged: %2").arg(displayPath(path), problem));
}

void openForReading(QFile &file, const char *kind)
{
    if (!file.open(QIODevice::ReadOnly)) {
        throw DatabaseError(
            QStringLiteral("Can't open the %1 %2: %3")
                .arg(QLatin1String(kind), displayPath(file.fileName()), file.errorString()));
    }
}

bool isTableFileName(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("db") || suffix == QLatin1String("dbf") ||
           suffix == QLatin1String("csv");
}

std::unique_ptr<TableFile> openTableFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw DatabaseError(formatMessage("Table file %s does not exist", displayPath(path)));
    if (info.isDir())
        throw DatabaseError(formatMessage("%s is a folder, not a table file", displayPath(path)));

    QFile file(path);
    openForReading(file);
    // 32 bytes cover both signatures. A shorter file gives a shorter head, which simply matches
    // neither.
    const QByteArray head = file.read(32);
    file.close();

    // Content is checked before the extension, so an SQLite file named .db is refused here and
    // never reaches the Paradox reader.
    const QString driver = multiTableDriver(path, head);
    if (!driver.isEmpty()) {
        throw DatabaseError(QStringLiteral("%1 is a database that holds several tables, not a "
                                           "table file: add it as an alias (driver %2) instead")
                                .arg(displayPath(path), driver));
    }

    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("db"))
        return ParadoxFile::open(path);
    if (suffix == QLatin1String("dbf"))
        return DbfFile::open(path);
    if (suffix == QLatin1String("csv"))
        return CsvFile::open(path);
    throw DatabaseError(
        QStringLiteral("%1 is not a table file: Paradox (.db), xBase (.dbf) and CSV (.csv) "
                       "files can be read")
            .arg(displayPath(path)));
}
