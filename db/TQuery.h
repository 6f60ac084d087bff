#pragma once

#include "TDataSet.h"
#include "core/ObservableStringList.h"

// A dataset over the rows of one SELECT statement held in SQL. Changing the
// SQL lines closes an open query.
class TQuery : public TDataSet {
    Q_OBJECT

public:
    explicit TQuery(QObject *parent = nullptr);
    ~TQuery() override;

    ObservableStringList *SQL() { return &m_sql; }
    const ObservableStringList *SQL() const { return &m_sql; }

    // The alias that unqualified tables ([Orders]) belong to; may be empty.
    QString DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString &name);

protected:
    std::unique_ptr<RowSource> OpenSource() override;

private:
    ObservableStringList m_sql;
    QString m_databaseName;
};
