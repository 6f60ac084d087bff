/*
 * Opens an Access file through mdbtools once, reads its table catalogue, and answers the session's
 * table questions from that catalogue. tableNames filters and sorts the catalogue entries, while
 * tableFile finds one entry by name, reads its column definitions into ColumnInfo values and wraps
 * them, with the row count, in an AccessTableFile that keeps this database alive through
 * shared_from_this. resolveTable and openTable both go through tableFile, so each call reads the
 * table definition again. The first hands the file to the local engine as a virtual table, and the
 * second scans it directly.
 */
#include "AccessDatabase.h"

#include "AccessTableFile.h"
#include "core/Error.h"
#include "db/engine/LocalEngine.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// Maps an mdbtools column type to the field type shown to the session. An autonumber long integer
// becomes ftAutoInc, and any type not listed falls back to ftString.
TFieldType fieldType(const MdbColumn *column)
{
    switch (column->col_type) {
    case MDB_BOOL:
        return ftBoolean;
    case MDB_BYTE:
        return ftWord;
    case MDB_INT:
        return ftSmallint;
    case MDB_LONGINT:
        return column->is_long_auto ? ftAutoInc : ftInteger;
    case MDB_COMPLEX:
        return ftInteger;
    case MDB_MONEY:
        return ftCurrency;
    case MDB_FLOAT:
    case MDB_DOUBLE:
        return ftFloat;
    case MDB_NUMERIC:
        return ftBCD;
    case MDB_DATETIME:
        return ftDateTime;
    case MDB_BINARY:
        return ftBytes;
    case MDB_OLE:
        return ftBlob;
    case MDB_MEMO:
        return ftMemo;
    default: // MDB_TEXT, MDB_REPID (a GUID as text)
        return ftString;
    }
}

// A table definition freed on every path.
struct TableDefinition {
    // mdb_read_table's result is kept as it is, so table is null for an entry that cannot be read,
    // and every user must check it before use.
    explicit TableDefinition(MdbCatalogEntry *entry) : table(mdb_read_table(entry)) {}
    ~TableDefinition()
    {
        // Freeing only a non-null definition lets a failed read go out of scope without a call on
        // null.
        if (table)
            mdb_free_tabledef(table);
    }
    TableDefinition(const TableDefinition &) = delete;
    TableDefinition &operator=(const TableDefinition &) = delete;
    MdbTableDef *table;
};

} // namespace

AccessDatabase::AccessDatabase(std::shared_ptr<LocalEngine> engine, QString alias, QString path)
    : m_engine(std::move(engine)), m_alias(std::move(alias)), m_path(std::move(path))
{
    const QFileInfo file(m_path);
    // The path is checked first so that a missing file gets a message of its own, apart from the
    // one for a damaged file.
    if (!file.isFile())
        throw DatabaseError(QStringLiteral("The Access database %1 of alias %2 does not exist")
                                .arg(m_path, m_alias));
    m_handle = mdb_open(QFile::encodeName(m_path).constData(), MDB_NOFLAGS);
    // Only table entries are read into the catalogue that tableNames and tableFile walk. A handle
    // that opened but whose catalogue failed is closed before the throw, since the destructor
    // never runs for a constructor that throws.
    if (!m_handle || !mdb_read_catalog(m_handle, MDB_TABLE)) {
        if (m_handle)
            mdb_close(m_handle);
        throw DatabaseError(QStringLiteral("Can't read the Access database %1 of alias %2: the "
                                           "file is damaged or of a version this program cannot "
                                           "read")
                                .arg(m_path, m_alias));
    }
}

AccessDatabase::~AccessDatabase()
{
    mdb_close(m_handle);
}

QStringList AccessDatabase::tableNames(bool systemTables)
{
    QStringList names;
    for (guint i = 0; i < m_handle->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(m_handle->catalog, i));
        const QString name = QString::fromUtf8(entry->object_name);
        // A damaged catalogue reads as entries named by blanks, which Access forbids.
        if (entry->object_type == MDB_TABLE && !name.trimmed().isEmpty() &&
            (mdb_is_user_table(entry) || (systemTables && mdb_is_system_table(entry))))
            names.append(name);
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

std::shared_ptr<AccessTableFile> AccessDatabase::tableFile(const QString &name)
{
    for (guint i = 0; i < m_handle->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(m_handle->catalog, i));
        const QString entryName = QString::fromUtf8(entry->object_name);
        // The first table entry whose name equals the requested one, ignoring case, is taken. Its
        // catalogue spelling (entryName) is what the returned file carries. System tables are not
        // filtered here, so they open by name even when tableNames hides them.
        if (entry->object_type != MDB_TABLE || entryName.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The guard frees the definition both when the column read throws below and after the file
        // is built. Only the names, types and row count are copied out of it.
        TableDefinition definition(entry);
        if (!definition.table || !mdb_read_columns(definition.table))
            throw DatabaseError(QStringLiteral("Can't read table %1 of alias %2: the Access "
                                               "database %3 is damaged")
                                    .arg(entryName, m_alias, m_path));
        QVector<ColumnInfo> columns;
        for (guint c = 0; c < definition.table->num_cols; ++c) {
            auto *column =
                static_cast<MdbColumn *>(g_ptr_array_index(definition.table->columns, c));
            columns.append({QString::fromUtf8(column->name), fieldType(column)});
        }
        // The definition's num_rows becomes the file's row count hint.
        return std::make_shared<AccessTableFile>(shared_from_this(), entryName, columns,
                                                 qint64(definition.table->num_rows));
    }
    throw DatabaseError(QStringLiteral("Table %1 not found in alias %2 (Access database %3)")
                            .arg(name, m_alias, m_path));
}

ResolvedTable AccessDatabase::resolveTable(const QString &name, StatementTables &tables)
{
    std::shared_ptr<AccessTableFile> file = tableFile(name);
    // The columns are copied before the file is moved into the engine.
    const QVector<ColumnInfo> columns = file->columns();
    return {m_engine->addVirtualTable(std::move(file), tables), columns};
}

std::unique_ptr<RowSource> AccessDatabase::openTable(const QString &name)
{
    return tableFile(name)->scan();
}
