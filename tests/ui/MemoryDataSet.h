#pragma once

#include "core/Error.h"
#include "db/TDataSet.h"

#include <QDate>

// A dataset of generated rows (ID, Name, Day) that counts the rows its source
// delivered, so a test sees how much a view made it read. FailAfter makes the
// source raise a DatabaseError when that many rows have been read.
class MemoryDataSet : public TDataSet {
public:
    explicit MemoryDataSet(int rowCount, QObject *parent = nullptr)
        : TDataSet(parent), m_rowCount(rowCount)
    {
    }

    int delivered = 0;
    int failAfter = -1;

protected:
    std::unique_ptr<RowSource> OpenSource() override
    {
        delivered = 0;
        return std::make_unique<Source>(*this);
    }

private:
    class Source : public RowSource {
    public:
        explicit Source(MemoryDataSet &owner) : m_owner(owner) {}
        QVector<ColumnInfo> columns() const override
        {
            return {{QStringLiteral("ID"), ftInteger},
                    {QStringLiteral("Name"), ftString},
                    {QStringLiteral("Day"), ftDate}};
        }
        bool next(QVector<QVariant> &row) override
        {
            if (m_owner.delivered == m_owner.failAfter)
                throw DatabaseError(QStringLiteral("Disk read failed"));
            if (m_owner.delivered >= m_owner.m_rowCount)
                return false;
            const int i = m_owner.delivered++;
            row = {qint64(i), QStringLiteral("name %1").arg(i),
                   i % 2 ? QVariant(QDate(2020, 1, 1).addDays(i)) : QVariant()};
            return true;
        }

    private:
        MemoryDataSet &m_owner;
    };

    int m_rowCount;
};
