/*
 * Writes the demo tables into a target folder in two stages: everything is first built in a
 * temporary folder inside the target, and only then moved into place. write drives the order. It
 * writes one file per table through writeTableFile, which picks the Paradox, xBase or CSV writer
 * by the table's storage. It then writes the SQLite database from every non-CSV table in one
 * transaction, moves each finished file over the old one and writes aliases.ini last. The helpers
 * at the top turn a QVariant and its column type into CSV text, an SQL type name or an SQLite
 * binding. Every failure is thrown as an Error, and the QTemporaryDir removes the work folder when
 * write leaves.
 */
#include "DemoWriter.h"

#include "core/Error.h"
#include "db/files/DbfWriter.h"
#include "db/files/ParadoxWriter.h"

#include <QDateTime>
#include <QSaveFile>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

// The name of the table subfolder, used both inside the work folder and in the target, and written
// into the DEMO alias path.
const QString kStandard = QStringLiteral("standard");
const QString kDatabase = QStringLiteral("demo.sqlite");
const QString kAliases = QStringLiteral("aliases.ini");
// The xBase headers carry this date rather than the day of the build.
const QDate kLastUpdate(2024, 1, 1);
// Passed to both the Paradox and the xBase writer, so both kinds of table file are written with
// the same code page.
constexpr int kCodePage = 1252;

// Only ftDate is told apart here; every other type is written as a date-time with a space before
// the time and no zone, e.g. "2024-03-05 14:07:00", while a date gives "2024-03-05".
QString isoText(const QVariant &value, TFieldType type)
{
    if (type == ftDate)
        return value.toDate().toString(Qt::ISODate);
    return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The string width comes from the column size, e.g. size 30 gives VARCHAR(30); any type not listed
// is declared BLOB.
QByteArray declaredType(const DemoColumn &column)
{
    switch (column.type) {
    case ftInteger:
        return "INTEGER";
    case ftString:
        return "VARCHAR(" + QByteArray::number(column.size) + ')';
    case ftCurrency:
        return "CURRENCY";
    case ftFloat:
        return "FLOAT";
    case ftDate:
        return "DATE";
    case ftDateTime:
        return "TIMESTAMP";
    case ftBoolean:
        return "BOOLEAN";
    case ftMemo:
        return "CLOB";
    default:
        return "BLOB";
    }
}

// An invalid QVariant (a NULL) gives an empty field. Floats keep 15 significant digits. Other
// values are quoted only when they hold a comma, quote, CR or LF, with inner quotes doubled, e.g.
// 12" wheel becomes "12"" wheel".
QString csvField(const QVariant &value, TFieldType type)
{
    if (!value.isValid())
        return {};
    if (type == ftDate)
        return isoText(value, type);
    if (type == ftFloat)
        return QString::number(value.toDouble(), 'g', 15);
    QString text = value.toString();
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1String("\""), QLatin1String("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

// An SQLite connection closed with the object.
class Connection {
public:
    // m_path is set only after a successful open, so the constructor passes the path to fail
    // itself.
    explicit Connection(const QString &path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            fail(path);
        m_path = path;
    }
    ~Connection() { sqlite3_close(m_db); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Runs the SQL with no result callback; any error throws with the database's own message.
    void exec(const QByteArray &sql)
    {
        if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(m_path);
    }

    sqlite3 *get() const { return m_db; }

    // Marked noreturn, so callers can put it where a statement must not go on; the text adds
    // SQLite's last error message for this connection.
    [[noreturn]] void fail(const QString &path) const
    {
        throw DatabaseError(
            QStringLiteral("Can't write the demo database %1: %2")
                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(sqlite3_errmsg(m_db))));
    }

private:
    sqlite3 *m_db = nullptr;
    QString m_path;
};

// index is SQLite's 1-based parameter number. NULLs, integers (as 64-bit), booleans (as 0 or 1)
// and floats or currency (as doubles) get native bindings. Dates go in as ISO text and the rest as
// UTF-8 text. SQLITE_TRANSIENT makes SQLite copy the bytes before the local utf8 array goes away.
void bind(Connection &connection, sqlite3_stmt *statement, int index, const QVariant &value,
          TFieldType type)
{
    int result = SQLITE_OK;
    if (!value.isValid()) {
        result = sqlite3_bind_null(statement, index);
    } else if (type == ftInteger) {
        result = sqlite3_bind_int64(statement, index, value.toLongLong());
    } else if (type == ftBoolean) {
        result = sqlite3_bind_int(statement, index, value.toBool() ? 1 : 0);
    } else if (type == ftFloat || type == ftCurrency) {
        result = sqlite3_bind_double(statement, index, value.toDouble());
    } else {
        const QString text =
            (type == ftDate || type == ftDateTime) ? isoText(value, type) : value.toString();
        const QByteArray utf8 = text.toUtf8();
        result = sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()),
                                   SQLITE_TRANSIENT);
    }
    if (result != SQLITE_OK)
        connection.fail(QString());
}

} // namespace

// Made absolute so the paths written into aliases.ini are absolute even when the folder is given
// relative to the working directory.
DemoWriter::DemoWriter(const QString &folder) : m_folder(QDir(folder).absolutePath()) {}

void DemoWriter::write(const QVector<DemoTable> &tables)
{
    // mkpath(".") creates the target folder itself together with any missing parents.
    if (!m_folder.mkpath(QStringLiteral(".")))
        throw Error(QStringLiteral("Can't create the folder %1").arg(m_folder.path()));
    // The work folder sits inside the target, so the final moves stay within one folder tree;
    // QTemporaryDir replaces the XXXXXX with random characters.
    QTemporaryDir work(m_folder.filePath(QStringLiteral(".wren-demo-XXXXXX")));
    if (!work.isValid())
        throw Error(QStringLiteral("Can't create a work folder in %1").arg(m_folder.path()));
    const QDir workDir(work.path());
    workDir.mkpath(kStandard);

    const QDir standard(workDir.filePath(kStandard));
    for (const DemoTable &table : tables)
        writeTableFile(table, standard.filePath(table.fileName()));
    writeSqlite(tables, workDir.filePath(kDatabase));

    // Nothing in the target is replaced until all table files and the database have been written
    // without an error.
    m_folder.mkpath(kStandard);
    // Files are moved one by one, so files in the target's standard folder that this run does not
    // write are left as they are.
    for (const QString &name : standard.entryList(QDir::Files))
        moveIntoPlace(standard.filePath(name),
                      m_folder.filePath(kStandard + QLatin1Char('/') + name));
    // The database follows the table files, and aliases.ini comes last, after both are in place.
    moveIntoPlace(workDir.filePath(kDatabase), m_folder.filePath(kDatabase));
    writeAliases(m_folder.filePath(kAliases));
}

// Paradox fields take the column type and size as they are. For xBase, string, boolean, date and
// memo map to C, L, D and M, and every other type becomes a numeric N with the column's size and
// decimals. Only the DbfWriter is finished explicitly after its last row.
void DemoWriter::writeTableFile(const DemoTable &table, const QString &path)
{
    switch (table.storage) {
    case DemoTable::Storage::Paradox: {
        QVector<ParadoxFieldSpec> fields;
        for (const DemoColumn &column : table.columns)
            fields.append({column.name, column.type, column.size});
        ParadoxWriter writer(path, fields, kCodePage);
        for (const QVector<QVariant> &row : table.rows)
            writer.append(row);
        break;
    }
    case DemoTable::Storage::XBase: {
        QVector<DbfFieldSpec> fields;
        for (const DemoColumn &column : table.columns) {
            const char type = column.type == ftString    ? 'C'
                              : column.type == ftBoolean ? 'L'
                              : column.type == ftDate    ? 'D'
                              : column.type == ftMemo    ? 'M'
                                                         : 'N';
            fields.append({column.name, type, column.size, column.decimals});
        }
        DbfWriter writer(path, fields, DbfWriter::MemoStyle::DBase3, kCodePage);
        // A fixed date keeps the xBase headers identical from run to run.
        writer.setLastUpdate(kLastUpdate);
        for (const QVector<QVariant> &row : table.rows)
            writer.append(row);
        writer.finish();
        break;
    }
    case DemoTable::Storage::Csv:
        writeCsv(table, path);
        break;
    }
}

// Writes a header line of column names, then one line per row, with CRLF after every line
// including the last, as UTF-8. Each row must hold at least as many values as there are columns.
// QSaveFile makes the file appear only on commit.
void DemoWriter::writeCsv(const DemoTable &table, const QString &path)
{
    QStringList lines;
    QStringList names;
    for (const DemoColumn &column : table.columns)
        names << column.name;
    lines << names.join(QLatin1Char(','));
    for (const QVector<QVariant> &row : table.rows) {
        QStringList fields;
        for (int i = 0; i < table.columns.size(); ++i)
            fields << csvField(row[i], table.columns[i].type);
        lines << fields.join(QLatin1Char(','));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()) < 0 ||
        !file.commit())
        throw Error(QStringLiteral("Can't write %1: %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
}

// All tables are created and filled in one transaction, and CSV tables are skipped. Each table
// gets one prepared INSERT that is run once per row; every column is bound again before each step.
// When a step fails, the statement is finalized before the throw.
void DemoWriter::writeSqlite(const QVector<DemoTable> &tables, const QString &path)
{
    Connection connection(path);
    connection.exec("BEGIN");
    for (const DemoTable &table : tables) {
        if (table.storage == DemoTable::Storage::Csv)
            continue;
        QByteArrayList declarations;
        QByteArrayList parameters;
        for (const DemoColumn &column : table.columns) {
            // Column and table names are put in double quotes, the SQL form for identifiers.
            declarations << '"' + column.name.toUtf8() + "\" " + declaredType(column);
            parameters << "?";
        }
        const QByteArray name = '"' + table.name.toUtf8() + '"';
        connection.exec("CREATE TABLE " + name + " (" + declarations.join(", ") + ')');
        const QByteArray insert = "INSERT INTO " + name + " VALUES (" + parameters.join(", ") + ')';
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(connection.get(), insert.constData(), -1, &statement, nullptr) !=
            SQLITE_OK)
            connection.fail(path);
        for (const QVector<QVariant> &row : table.rows) {
            for (int i = 0; i < table.columns.size(); ++i)
                bind(connection, statement, i + 1, row[i], table.columns[i].type);
            if (sqlite3_step(statement) != SQLITE_DONE) {
                sqlite3_finalize(statement);
                connection.fail(path);
            }
            // Reset lets the same statement run for the next row.
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
    }
    connection.exec("COMMIT");
}

// Two sections: DEMO points the STANDARD driver at the table folder and DEMOSQL points the SQLITE
// driver at the database, both by absolute path.
void DemoWriter::writeAliases(const QString &path)
{
    const QString text = QStringLiteral("; The demo aliases, written by wren-demo-data.\n"
                                        "[DEMO]\nDriver=STANDARD\nPath=%1\n\n"
                                        "[DEMOSQL]\nDriver=SQLITE\nPath=%2\n")
                             .arg(m_folder.filePath(kStandard), m_folder.filePath(kDatabase));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw Error(QStringLiteral("Can't write %1: %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
}

// QFile::rename does not overwrite an existing file, so the old file is removed first; a failure
// at either step throws with the target's name.
void DemoWriter::moveIntoPlace(const QString &from, const QString &to)
{
    if (QFile::exists(to) && !QFile::remove(to))
        throw Error(QStringLiteral("Can't replace %1").arg(QDir::toNativeSeparators(to)));
    if (!QFile::rename(from, to))
        throw Error(
            QStringLiteral("Can't move the new %1 into place").arg(QDir::toNativeSeparators(to)));
}
