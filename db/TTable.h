#pragma once

#include "TDataSet.h"

// A dataset over all rows of one table: a table of an alias, or a table file
// when DatabaseName is a folder (ending in / or \).
class TTable : public TDataSet {
    Q_OBJECT

public:
    explicit TTable(QObject *parent = nullptr);
    ~TTable() override;

    QString DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString &name);
    QString TableName() const { return m_tableName; }
    void SetTableName(const QString &name);
    // Every table is read-only here; the flag is kept for callers that set it.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

protected:
    std::unique_ptr<RowSource> OpenSource() override;

private:
    QString m_databaseName;
    QString m_tableName;
    bool m_readOnly = false;
};
