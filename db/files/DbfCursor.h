#pragma once

#include "DbfLayout.h"
#include "TableCursor.h"

#include <QByteArray>
#include <QFile>
#include <memory>

// Reads an xBase table's records in large blocks and decodes a field only
// when its value is asked for. Deleted records are skipped.
class DbfCursor : public TableCursor {
public:
    explicit DbfCursor(std::shared_ptr<const DbfLayout> layout);

    bool next() override;
    QVariant value(int column) override;

private:
    bool fillBuffer();
    bool isNullFlagSet(int bit) const;
    QVariant memoValue(const DbfField &field, const char *data);

    std::shared_ptr<const DbfLayout> m_layout;
    QFile m_file;
    QByteArray m_buffer;
    // Records in the buffer, and the one the cursor stands on (-1 before the first).
    int m_bufferedRecords = 0;
    int m_position = -1;
    // Index in the file of the buffer's first record, and of the next one to load.
    qint64 m_bufferStart = 0;
    qint64 m_nextToLoad = 0;
    const char *m_record = nullptr;
    std::unique_ptr<DbfMemoFile> m_memo;
};
