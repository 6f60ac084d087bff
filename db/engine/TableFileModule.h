#pragma once

#include "db/files/TableFile.h"

#include <QHash>
#include <memory>

struct sqlite3;

// The virtual table module "wren_table" that shows table files (and Access
// tables, which read as TableFiles too) to the local engine:
//   CREATE VIRTUAL TABLE temp.t USING wren_table(KEY)
// where KEY is what add() returned for the file. The tables only read: the
// module has no xUpdate, so SQLite refuses every change to them. Rows stream
// from the file's cursor as SQLite steps, one at a time, except on the inner
// side of a join on = (a column equal to a value not known in advance): the
// table is then read once into a CachedTable and looked up by hash.
class TableFileModule {
public:
    // Registers the module on a connection; the object must outlive it.
    explicit TableFileModule(sqlite3 *db);

    // Keeps a file for the table made from it; SQLite may connect to that
    // table again whenever it rereads its schema, so the file stays until
    // remove() after the table is dropped.
    int add(std::shared_ptr<TableFile> file);
    std::shared_ptr<TableFile> file(int key) const { return m_files.value(key); }
    void remove(int key) { m_files.remove(key); }

    // Rows read from files so far, all tables together.
    qint64 rowsRead() const { return m_rowsRead; }
    void countRows(qint64 rows) { m_rowsRead += rows; }

private:
    QHash<int, std::shared_ptr<TableFile>> m_files;
    int m_nextKey = 1;
    qint64 m_rowsRead = 0;
};
