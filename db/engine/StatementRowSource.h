#pragma once

#include "db/RowSource.h"

#include <memory>

struct sqlite3_stmt;
class LocalEngine;
class StatementTables;

// The rows of one statement of the local engine, stepped one at a time as the
// dataset asks. The first row is read on opening, which also types the
// columns that have no declared type (expressions) from their first value
// (text in the stored form of a date, time or timestamp types it so). Values
// read as columnValue() gives them.
class StatementRowSource : public RowSource {
public:
    StatementRowSource(std::shared_ptr<LocalEngine> engine, sqlite3_stmt *statement,
                       std::unique_ptr<StatementTables> tables);
    ~StatementRowSource() override;
    StatementRowSource(const StatementRowSource &) = delete;
    StatementRowSource &operator=(const StatementRowSource &) = delete;

    QVector<ColumnInfo> columns() const override { return m_columns; }
    bool next(QVector<QVariant> &row) override;

private:
    bool step();

    std::shared_ptr<LocalEngine> m_engine;
    std::unique_ptr<StatementTables> m_tables; // outlives the statement
    sqlite3_stmt *m_statement;
    QVector<ColumnInfo> m_columns;
    bool m_rowPending = false;
    bool m_done = false;
};
