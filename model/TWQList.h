#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class TWQList;

// Lookup events: the list knows nothing of its records' meaning, so its owner
// answers Find (an index, -1 when absent) and FindPt (a record, null when absent).
using TWREventFind = std::function<void(TWQList *Sender, const QString &St, int &iResult)>;
using TWREventFindPt = std::function<void(TWQList *Sender, const QString &St, void *&pt)>;

// A list of fixed-size records, each an owned byte-for-byte copy of what was
// added. Get hands out the stored block itself, so callers edit records in place.
class TWQList : public QObject {
    Q_OBJECT

public:
    explicit TWQList(int recordSize, QObject *parent = nullptr);
    ~TWQList() override;

    int Count() const { return int(m_records.size()); }
    int Size() const { return m_size; }

    // Copies Size() bytes from record; returns the new record's index.
    int Add(const void *record);
    // The stored record, or null for an index out of range.
    virtual void *Get(int index) const;
    // Copies Size() bytes over the stored record; nothing for an index out of range.
    virtual void Put(int index, const void *record);
    // Nothing for an index out of range.
    void Delete(int index);
    // Raises ListError "List index out of bounds (%d)" for an index out of range.
    void Move(int curIndex, int newIndex);
    void Clear();

    // From another TWQList: its record size and copies of its records (not its
    // events). Anything else is ignored.
    void Assign(const QObject *source);

    int Find(const QString &St) const;
    void *FindPt(const QString &St) const;

    const TWREventFind &OnFind() const { return m_onFind; }
    void SetOnFind(TWREventFind handler) { m_onFind = std::move(handler); }
    const TWREventFindPt &OnFindPt() const { return m_onFindPt; }
    void SetOnFindPt(TWREventFindPt handler) { m_onFindPt = std::move(handler); }

    // The "Data" form: record size and count (32-bit signed, little-endian), then
    // the records. WriteData raises StreamError "Stream write error"; ReadData
    // clears the list first and raises StreamError "Stream read error" when the
    // stream ends early or holds an impossible size, keeping the records read.
    void WriteData(QIODevice &stream) const;
    void ReadData(QIODevice &stream);
    // Whether a component stream writes the "Data" property: always when it
    // compares against an ancestor, otherwise only when there are records.
    bool DataStored(bool hasAncestor) const { return hasAncestor || Count() > 0; }

    // The record at index as an R, or null when out of range or when the list
    // holds records of another size (after an Assign from another kind of list).
    template <class R> R *Item(int index) const
    {
        return sizeof(R) == size_t(m_size) ? static_cast<R *>(Get(index)) : nullptr;
    }

    // Every record as an R; none when the list holds records of another size.
    template <class R> std::vector<R *> Items() const
    {
        std::vector<R *> items;
        if (sizeof(R) == size_t(m_size))
            for (const auto &record : m_records)
                items.push_back(reinterpret_cast<R *>(record.get()));
        return items;
    }

    // FindPt's answer as an R, with the same size check as Item.
    template <class R> R *FindItem(const QString &St) const
    {
        return sizeof(R) == size_t(m_size) ? static_cast<R *>(FindPt(St)) : nullptr;
    }

private:
    bool inRange(int index) const { return index >= 0 && index < Count(); }

    int m_size;
    std::vector<std::unique_ptr<char[]>> m_records;
    TWREventFind m_onFind;
    TWREventFindPt m_onFindPt;
};
