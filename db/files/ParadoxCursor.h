#pragma once

#include "ParadoxBlobFile.h"
#include "ParadoxLayout.h"
#include "PxDocument.h"
#include "TableCursor.h"

#include <QByteArray>
#include <QFile>
#include <memory>

// Reads a Paradox table's records block by block along the chain, and decodes
// a field through pxlib when its value is asked for (blob values: ParadoxBlobFile).
class ParadoxCursor : public TableCursor {
public:
    explicit ParadoxCursor(std::shared_ptr<const ParadoxLayout> layout);

    bool next() override;
    QVariant value(int column) override;

private:
    [[noreturn]] void fail(const QString &problem) const;
    QVariant blobValue(const ParadoxField &field, const char *data);

    std::shared_ptr<const ParadoxLayout> m_layout;
    PxDocument m_doc;
    QFile m_file;
    std::unique_ptr<ParadoxBlobFile> m_blobs;
    // The block in m_block, the record the cursor stands on in it (-1 before
    // the first), and the record's number in the table (for messages).
    int m_blockIndex = -1;
    int m_position = -1;
    qint64 m_recordNumber = 0;
    QByteArray m_block;
    char *m_record = nullptr;
};
