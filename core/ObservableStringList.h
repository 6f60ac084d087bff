#pragma once

#include <QObject>
#include <QStringList>

// A list of lines that tells its watchers when it changed. Changes made between
// beginUpdate() and the matching endUpdate() are reported once, at the end.
class ObservableStringList : public QObject {
    Q_OBJECT

public:
    explicit ObservableStringList(QObject *parent = nullptr);

    int Count() const { return int(m_lines.size()); }
    QString Strings(int index) const;
    const QStringList &lines() const { return m_lines; }
    QString Text() const; // lines joined, each followed by '\n'

    int Add(const QString &line);
    void Clear();
    void Assign(const QStringList &lines);
    void SetText(const QString &text);

    void BeginUpdate();
    void EndUpdate();

signals:
    void changed();

private:
    void touch();

    QStringList m_lines;
    int m_updateDepth = 0;
    bool m_pendingChange = false;
};

// Keeps a list in one update for the length of a scope.
class UpdateGuard {
public:
    explicit UpdateGuard(ObservableStringList &list) : m_list(list) { m_list.BeginUpdate(); }
    ~UpdateGuard() { m_list.EndUpdate(); }
    UpdateGuard(const UpdateGuard &) = delete;
    UpdateGuard &operator=(const UpdateGuard &) = delete;

private:
    ObservableStringList &m_list;
};
