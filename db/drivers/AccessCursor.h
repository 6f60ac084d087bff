#pragma once

#include "MdbTools.h"
#include "db/files/TableCursor.h"

#include <QString>
#include <QVector>
#include <memory>
#include <vector>

class AccessDatabase;

// A forward scan of one Access table on a handle of its own. Values are
// decoded from the row's bytes when asked for: the null flag of each field
// tells NULL from an empty text (mdbtools' bound strings cannot), dates come
// from the stored day count, and memo text is read whole.
class AccessCursor : public TableCursor {
public:
    AccessCursor(std::shared_ptr<const AccessDatabase> database, const QString &table);
    ~AccessCursor() override;
    AccessCursor(const AccessCursor &) = delete;
    AccessCursor &operator=(const AccessCursor &) = delete;

    bool next() override;
    QVariant value(int column) override;

private:
    std::shared_ptr<const AccessDatabase> m_database;
    MdbHandle *m_handle = nullptr;
    MdbTableDef *m_table = nullptr;
    std::vector<MdbField> m_rowFields;           // as mdbtools splits a row
    std::vector<MdbField> m_fields;              // the current row's, by column
    std::vector<std::vector<char>> m_oleBuffers; // mdbtools reads OLE values through a bound buffer
};
