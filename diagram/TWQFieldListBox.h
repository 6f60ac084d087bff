#pragma once

#include <QListWidget>

class TQueryField;

// The field list of a table window: one 16-pixel owner-drawn row per field,
// each with a linked flag. A row dragged onto another window's list makes a
// link; the owning window decides what a drop does.
class TWQFieldListBox : public QListWidget {
    Q_OBJECT

public:
    static constexpr int RowHeight = 16;
    static constexpr int LinkedRole = Qt::UserRole;
    // Mime type of a field drag; the dragged list itself is the drag's source.
    static const QString MimeType;

    explicit TWQFieldListBox(TQueryField *Owner);

    TQueryField *Owner() const { return FOwner; }
    // Replaces the rows by the names in their order; every flag starts off.
    void SetFieldNames(const QStringList &Names);
    bool RowLinked(int Index) const;
    // The first visible row.
    int TopIndex() const;

signals:
    // The list scrolled (scroll bar, wheel or keyboard), so rows moved on screen.
    void scrolled();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool acceptsDrag(const QDropEvent *event) const;

    TQueryField *FOwner;
};

// Sets the linked flag of row Index and repaints the list; an index that is
// not a row changes nothing.
void MarkFieldRow(TWQFieldListBox *List, int Index, bool Linked);
