#include "TableFileModule.h"

#include "DeclaredType.h"
#include "core/Error.h"
#include "db/files/TableCursor.h"
#include "db/sql/QuotedName.h"
#include "db/sql/StoredDateTime.h"

#include <sqlite3.h>

namespace {

struct FileTable : sqlite3_vtab {
    FileTable() : sqlite3_vtab{} {}
    TableFileModule *module = nullptr;
    std::shared_ptr<TableFile> file;
};

struct FileCursor : sqlite3_vtab_cursor {
    FileCursor() : sqlite3_vtab_cursor{} {}
    std::unique_ptr<TableCursor> cursor;
    bool eof = true;
    sqlite3_int64 rowid = 0;
};

FileTable *tableOf(sqlite3_vtab_cursor *cursor)
{
    return static_cast<FileTable *>(cursor->pVtab);
}

// Hands a caught error to SQLite, whose message then reaches the statement.
int fail(sqlite3_vtab *table, const std::exception &error)
{
    sqlite3_free(table->zErrMsg);
    table->zErrMsg = sqlite3_mprintf("%s", error.what());
    return SQLITE_ERROR;
}

int connectTable(sqlite3 *db, void *aux, int argc, const char *const *argv, sqlite3_vtab **result,
                 char **error)
{
    auto *module = static_cast<TableFileModule *>(aux);
    std::shared_ptr<TableFile> file = argc == 4 ? module->file(atoi(argv[3])) : nullptr;
    if (!file) {
        *error = sqlite3_mprintf("wren_table is made by the engine only");
        return SQLITE_ERROR;
    }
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
    *result = table;
    return SQLITE_OK;
}

// Distinct from connectTable so that the module is never eponymous.
int createTable(sqlite3 *db, void *aux, int argc, const char *const *argv, sqlite3_vtab **result,
                char **error)
{
    return connectTable(db, aux, argc, argv, result, error);
}

int bestIndex(sqlite3_vtab *vtab, sqlite3_index_info *info)
{
    const qint64 rows = static_cast<FileTable *>(vtab)->file->rowCountHint();
    info->estimatedRows = rows >= 0 ? rows : 1000000;
    info->estimatedCost = double(info->estimatedRows);
    return SQLITE_OK;
}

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
    try {
        cursor->eof = !cursor->cursor->next();
    } catch (const std::exception &error) {
        cursor->eof = true;
        return fail(base->pVtab, error);
    }
    if (!cursor->eof) {
        ++cursor->rowid;
        tableOf(base)->module->countRow();
    }
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor *base, int, const char *, int, sqlite3_value **)
{
    auto *cursor = static_cast<FileCursor *>(base);
    try {
        cursor->cursor = tableOf(base)->file->cursor();
    } catch (const std::exception &error) {
        return fail(base->pVtab, error);
    }
    cursor->rowid = 0;
    return nextRow(base);
}

int atEnd(sqlite3_vtab_cursor *cursor)
{
    return static_cast<FileCursor *>(cursor)->eof;
}

void resultText(sqlite3_context *context, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text64(context, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                          SQLITE_UTF8);
}

// Dates go to SQLite in their stored form, ISO 8601 text.
void resultValue(sqlite3_context *context, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_result_null(context);
        break;
    case QMetaType::QString:
        resultText(context, *static_cast<const QString *>(value.constData()));
        break;
    case QMetaType::Bool:
        sqlite3_result_int(context, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sqlite3_result_int64(context, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_result_double(context, value.toDouble());
        break;
    case QMetaType::QDate:
        resultText(context, StoredDateTime::fromDate(value.toDate()));
        break;
    case QMetaType::QTime:
        resultText(context, StoredDateTime::fromTime(value.toTime()));
        break;
    case QMetaType::QDateTime:
        resultText(context, StoredDateTime::fromDateTime(value.toDateTime()));
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_result_blob64(context, bytes.constData(), sqlite3_uint64(bytes.size()),
                              SQLITE_TRANSIENT);
        break;
    }
    default:
        resultText(context, value.toString());
        break;
    }
}

int column(sqlite3_vtab_cursor *base, sqlite3_context *context, int index)
{
    try {
        resultValue(context, static_cast<FileCursor *>(base)->cursor->value(index));
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor *cursor, sqlite3_int64 *result)
{
    *result = static_cast<FileCursor *>(cursor)->rowid;
    return SQLITE_OK;
}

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
    sqlite3_create_module_v2(db, "wren_table", &kModule, this, nullptr);
}

int TableFileModule::add(std::shared_ptr<TableFile> file)
{
    const int key = m_nextKey++;
    m_files.insert(key, std::move(file));
    return key;
}
