#pragma once

#include "DiagramEvents.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class TWQFieldListBox;

// The window of one table in the link diagram: a framed, custom-drawn window
// with the table's alias in a navy caption bar and its field names below. The
// user moves it by its caption area and sizes it by its edges and corners.
// It keeps no links; it reports moves, sizes, list scrolling and field drops.
class TQueryField : public QWidget {
    Q_OBJECT

public:
    // What a press on the window (outside the field list) does, in test order.
    enum class HitZone {
        TopLeft,
        TopRight,
        BottomRight,
        BottomLeft,
        Top,
        Bottom,
        Left,
        Right,
        Caption, // moves the window
    };

    static constexpr int MinWidth = 50; // limits while the user sizes the window
    static constexpr int MinHeight = 28;
    static constexpr int ListLeft = 4;
    static constexpr int ListTop = 26;

    explicit TQueryField(QWidget *Owner = nullptr);
    ~TQueryField() override;

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &Caption);
    TWQFieldListBox *FieldList() const { return FFieldList; }
    // While false, moves and resizes raise no event and leave the list alone.
    bool StartMove() const { return FStartMove; }
    void SetStartMove(bool StartMove) { FStartMove = StartMove; }

    QString DatabaseName() const { return FDatabaseName; }
    QString TableName() const { return FTableName; }

    // Filled by a drop on this window's list.
    QString SourceCaption() const { return FSourceCaption; }
    QString SourceField() const { return FSourceField; }
    TQueryField *SourceWindow() const { return FSourceWindow; }
    QString TargetCaption() const { return FTargetCaption; }
    QString TargetField() const { return FTargetField; }
    TQueryField *TargetWindow() const { return FTargetWindow; }

    // Raised after a move or resize (while StartMove) and after the list scrolled.
    TNotifyEvent OnResize;
    // Raised on the window that received a field drop, once the drop fields are filled.
    TNotifyEvent OnAddLink;

    // Null leaves the rows as they are and only re-lays out the list.
    void AssignFields(const QStringList *FieldNames);
    // Opens the table through the database layer; raises DatabaseError when it
    // cannot, keeping the rows the list had.
    void LoadFields(const QString &DatabaseName, const QString &TableName);
    void AlignFieldList();
    // Where, in the coordinates of the window's own position, a link for that
    // field attaches: the middle of its row, or the caption bar when the field
    // is missing or scrolled out above.
    int FieldAnchorY(const QString &FieldName) const;

    HitZone HitTest(int X, int Y) const;
    // Pointer tracking for moving and sizing; coordinates are window-relative,
    // as mouse events give them.
    void MouseDown(Qt::MouseButton Button, int X, int Y);
    void MouseMove(int X, int Y);
    void MouseUp(Qt::MouseButton Button);

    // Drag and drop on the field list; coordinates are the list's.
    bool FieldListDragOver(QObject *Source, int X, int Y) const;
    void FieldListDragDrop(QObject *Source, int X, int Y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void raiseResize();
    QRect trackedGeometry(QPoint delta) const;
    void selectFirstRowAndAlign();

    QString FCaption;
    TWQFieldListBox *FFieldList;
    bool FStartMove = false;
    QString FDatabaseName;
    QString FTableName;
    QString FSourceCaption;
    QString FSourceField;
    QPointer<TQueryField> FSourceWindow;
    QString FTargetCaption;
    QString FTargetField;
    QPointer<TQueryField> FTargetWindow;

    bool m_tracking = false;
    HitZone m_trackZone = HitZone::Caption;
    QRect m_trackStart;   // geometry when the press began, in the owner's coordinates
    QPoint m_trackOrigin; // press point in the owner's coordinates
};
