/*
 * Exposes TableFile objects to SQLite as read-only virtual tables. connectTable finds the file by
 * the key given as the table's one argument and declares its columns. bestIndex chooses either a
 * streaming scan or, for an equality against a value that changes with each outer row, a lookup in
 * a CachedTable. filter starts each pass, nextRow and atEnd step it, and column and rowid read the
 * current row, branching on the cursor's lookup flag. The cache lives on the FileTable, so all
 * cursors of one table share it and the file is read into it at most once per connection.
 */
#include "TableFileModule.h"

#include "CachedTable.h"
#include "DeclaredType.h"
#include "db/files/TableCursor.h"
#include "db/sql/QuotedName.h"

#include <sqlite3.h>

namespace {

// Zero-initialising the sqlite3_vtab base leaves zErrMsg null until fail() sets a first message.
struct FileTable : sqlite3_vtab {
    FileTable() : sqlite3_vtab{} {}
    TableFileModule *module = nullptr;
    std::shared_ptr<TableFile> file;
    int columnCount = 0;
    // Shared by every cursor on this table and kept until disconnect; its rows are added to the
    // module's count once, when it is built.
    std::unique_ptr<CachedTable> cache; // made by the first lookup
};

// Holds either a scan or a lookup, chosen anew by every filter(); the lookup flag decides which
// fields nextRow, column and rowid read.
struct FileCursor : sqlite3_vtab_cursor {
    FileCursor() : sqlite3_vtab_cursor{} {}
    std::unique_ptr<TableCursor> cursor; // a scan, streaming
    QVector<int> matches;                // or a lookup in the cache
    bool lookup = false;
    bool eof = true;
    sqlite3_int64 rowid = 0; // of a scan; a lookup's rows are numbered as cached
    // Starts at 0 so that nextRow's pre-increment lands on 1: with two matches, positions 1 and 2
    // are rows and 3 sets eof.
    int position = 0;        // in matches, from 1
};

FileTable *tableOf(sqlite3_vtab_cursor *cursor)
{
    return static_cast<FileTable *>(cursor->pVtab);
}

// Hands a caught error to SQLite, whose message then reaches the statement.
int fail(sqlite3_vtab *table, const std::exception &error)
{
    // Any earlier message is freed first, and the new one comes from sqlite3_mprintf so that
    // SQLite can free it.
    sqlite3_free(table->zErrMsg);
    table->zErrMsg = sqlite3_mprintf("%s", error.what());
    return SQLITE_ERROR;
}

// argv[0] to argv[2] are the module, database and table names, so argc 4 means exactly one
// argument, the key. A non-numeric key reads as 0 through atoi, and add() hands out keys from 1,
// so it finds no file; a removed key finds none either.
int connectTable(sqlite3 *db, void *aux, int argc, const char *const *argv, sqlite3_vtab **result,
                 char **error)
{
    auto *module = static_cast<TableFileModule *>(aux);
    std::shared_ptr<TableFile> file = argc == 4 ? module->file(atoi(argv[3])) : nullptr;
    if (!file) {
        *error = sqlite3_mprintf("wren_table is made by the engine only");
        return SQLITE_ERROR;
    }
    // SQLite ignores the declared name x. Columns are declared in file order, so iColumn in
    // bestIndex and the index in column() are positions in columns.
    QByteArray schema = "CREATE TABLE x(";
    const QVector<ColumnInfo> columns = file->columns();
    for (int i = 0; i < columns.size(); ++i) {
        if (i > 0)
            schema += ", ";
        schema += quotedName(SqlTarget::Sqlite, columns[i].name).toUtf8() + ' ' +
                  DeclaredType::declaredType(columns[i].type);
    }
    schema += ')';
    const int rc = sqlite3_declare_vtab(db, schema.constData());
    if (rc != SQLITE_OK) {
        *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
        return rc;
    }
    auto *table = new FileTable;
    table->module = module;
    table->file = std::move(file);
    // Passed to CachedTable when the first lookup builds it.
    table->columnCount = int(columns.size());
    *result = table;
    return SQLITE_OK;
}

// Distinct from connectTable so that the module is never eponymous.
int createTable(sqlite3 *db, void *aux, int argc, const char *const *argv, sqlite3_vtab **result,
                char **error)
{
    return connectTable(db, aux, argc, argv, result, error);
}

// A full scan, or a lookup when a column must equal a value that changes from
// one scan to the next (a column of the join's outer table). A constant is
// left to the scan, which keeps no rows.
int bestIndex(sqlite3_vtab *vtab, sqlite3_index_info *info)
{
    // A negative hint means the file does not know its size; the 1000000 guess keeps a scan costly
    // enough that a lookup (cost 10) wins when one is possible. For a 5000-row CSV the scan costs
    // 5000.
    const qint64 rows = static_cast<FileTable *>(vtab)->file->rowCountHint();
    info->estimatedRows = rows >= 0 ? rows : 1000000;
    info->estimatedCost = double(info->estimatedRows);
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto &constraint = info->aConstraint[i];
        if (!constraint.usable || constraint.op != SQLITE_INDEX_CONSTRAINT_EQ ||
            constraint.iColumn < 0)
            continue;
        // A constraint under a collation other than BINARY is not claimed, so SQLite compares
        // those values itself.
        const char *collation = sqlite3_vtab_collation(info, i);
        if (collation && sqlite3_stricmp(collation, "BINARY") != 0)
            continue;
        sqlite3_value *constant = nullptr;
        // SQLITE_OK here means the right side is a known constant; such a filter stays with the
        // scan, so no cache is built for it.
        if (sqlite3_vtab_rhs_value(info, i, &constant) == SQLITE_OK)
            continue;
        // idxNum is the column plus 1 so that 0 means a scan, and argvIndex 1 puts the compared
        // value in values[0] of filter. omit stays unset, so SQLite still tests each returned row.
        // Only the first fitting constraint is used.
        info->idxNum = constraint.iColumn + 1;
        info->aConstraintUsage[i].argvIndex = 1;
        info->estimatedRows = 10;
        info->estimatedCost = 10;
        break;
    }
    return SQLITE_OK;
}

// Also serves as xDestroy; the file itself stays in the module until remove().
int disconnectTable(sqlite3_vtab *vtab)
{
    delete static_cast<FileTable *>(vtab);
    return SQLITE_OK;
}

int openCursor(sqlite3_vtab *, sqlite3_vtab_cursor **result)
{
    *result = new FileCursor;
    return SQLITE_OK;
}

int closeCursor(sqlite3_vtab_cursor *cursor)
{
    delete static_cast<FileCursor *>(cursor);
    return SQLITE_OK;
}

int nextRow(sqlite3_vtab_cursor *base)
{
    auto *cursor = static_cast<FileCursor *>(base);
    // A lookup only walks matches; its rows were counted when the cache was built.
    if (cursor->lookup) {
        cursor->eof = ++cursor->position > cursor->matches.size();
        return SQLITE_OK;
    }
    try {
        // A read error ends the pass and becomes the statement's error.
        cursor->eof = !cursor->cursor->next();
    } catch (const std::exception &error) {
        cursor->eof = true;
        return fail(base->pVtab, error);
    }
    if (!cursor->eof) {
        // Scan rowids run 1, 2, 3 in the order rows are read, because filter resets rowid to 0.
        ++cursor->rowid;
        tableOf(base)->module->countRows(1);
    }
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor *base, int lookupColumn, const char *, int, sqlite3_value **values)
{
    auto *cursor = static_cast<FileCursor *>(base);
    FileTable *table = tableOf(base);
    // Every field is reset because SQLite may call filter again on the same cursor, for instance
    // once per outer row of a join.
    cursor->lookup = lookupColumn > 0;
    cursor->rowid = 0;
    cursor->position = 0;
    try {
        if (!cursor->lookup) {
            // A fresh file cursor replaces any earlier one, and nextRow then loads its first row.
            cursor->cursor = table->file->cursor();
            return nextRow(base);
        }
        // The first lookup on this table reads the whole file here and counts its rows once; later
        // lookups reuse the cache.
        if (!table->cache) {
            const std::unique_ptr<TableCursor> reader = table->file->cursor();
            table->cache = std::make_unique<CachedTable>(*reader, table->columnCount);
            table->module->countRows(table->cache->rowCount());
        }
        // lookupColumn is idxNum from bestIndex, so subtracting 1 gives the file column.
        cursor->matches = table->cache->rowsMatching(lookupColumn - 1, values[0]);
    } catch (const std::exception &error) {
        cursor->eof = true;
        return fail(base->pVtab, error);
    }
    // Moves position from 0 to 1, or to eof when nothing matched.
    return nextRow(base);
}

int atEnd(sqlite3_vtab_cursor *cursor)
{
    return static_cast<FileCursor *>(cursor)->eof;
}

int column(sqlite3_vtab_cursor *base, sqlite3_context *context, int index)
{
    auto *cursor = static_cast<FileCursor *>(base);
    try {
        // A lookup reads the cached row at matches[position - 1], turning the 1-based position
        // into an index; a scan reads the file cursor's current row.
        if (cursor->lookup)
            tableOf(base)
                ->cache->value(cursor->matches[cursor->position - 1], index)
                .setStaticResult(context);
        else
            StoredValue::setResult(context, cursor->cursor->value(index));
    } catch (const std::exception &error) {
        // A failed read or conversion becomes the statement's error through the context.
        sqlite3_result_error(context, error.what(), -1);
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor *base, sqlite3_int64 *result)
{
    const auto *cursor = static_cast<FileCursor *>(base);
    *result = cursor->lookup ? cursor->matches[cursor->position - 1] + 1 : cursor->rowid;
    return SQLITE_OK;
}

// With iVersion 0, SQLite calls none of the methods from xSavepoint on.
const sqlite3_module kModule = {
    0,               // iVersion
    createTable,     // xCreate
    connectTable,    // xConnect
    bestIndex,       // xBestIndex
    disconnectTable, // xDisconnect
    disconnectTable, // xDestroy
    openCursor,      // xOpen
    closeCursor,     // xClose
    filter,          // xFilter
    nextRow,         // xNext
    atEnd,           // xEof
    column,          // xColumn
    rowid,           // xRowid
    nullptr,         // xUpdate: none, the tables only read
    nullptr,         // xBegin
    nullptr,         // xSync
    nullptr,         // xCommit
    nullptr,         // xRollback
    nullptr,         // xFindFunction
    nullptr,         // xRename
    nullptr,         // xSavepoint
    nullptr,         // xRelease
    nullptr,         // xRollbackTo
    nullptr,         // xShadowName
};

} // namespace

TableFileModule::TableFileModule(sqlite3 *db)
{
    // this becomes the aux pointer that connectTable receives; the null destructor leaves the
    // object's lifetime to its owner.
    sqlite3_create_module_v2(db, "wren_table", &kModule, this, nullptr);
}

int TableFileModule::add(std::shared_ptr<TableFile> file)
{
    // Keys count up from 1 and are never reused, so a stale key cannot reach a later file.
    const int key = m_nextKey++;
    m_files.insert(key, std::move(file));
    return key;
}
