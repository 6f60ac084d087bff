#pragma once

#include <QVector>
#include <memory>

class LocalEngine;

// The virtual tables made for one statement. They are dropped when the
// statement ends, or when it never came to run.
class StatementTables {
public:
    explicit StatementTables(std::shared_ptr<LocalEngine> engine) : m_engine(std::move(engine)) {}
    ~StatementTables();
    StatementTables(const StatementTables &) = delete;
    StatementTables &operator=(const StatementTables &) = delete;

    void add(int key) { m_keys.append(key); }

private:
    std::shared_ptr<LocalEngine> m_engine;
    QVector<int> m_keys;
};
