#pragma once

#include "DiagramEvents.h"
#include "TWQLinkEntry.h"
#include "TWQLinkValue.h"

#include <QColor>
#include <QScrollArea>
#include <QStringList>

class LinkCanvas;
class TFormWQLinkOption;
class TQueryField;

// The link diagram: a scrolling surface holding one table window per table and
// drawing the links between their fields. Window positions, routes and scroll
// ranges are in content coordinates, whose origin is the top-left corner of the
// whole scrollable area; a content point (x, y) shows at (x - H, y - V) of the
// visible area, H and V being the scroll positions.
class TWQLinkCtrl : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int HorzSpacing = 20; // gap between placed windows, also the left margin
    static constexpr int VertSpacing = 10; // gap between rows, also the top margin

    explicit TWQLinkCtrl(QWidget *parent = nullptr);
    ~TWQLinkCtrl() override;

    // Raised after a press on the diagram that hit a link.
    TNotifyEvent OnNewLink;
    // Raised after every press that did not open the option dialog (bSelect: a link was
    // hit), after a deletion (false) and when the option dialog opens (true).
    TSelectLinkEvent OnSelectLinkEvent;

    // Size of new and re-arranged windows; at least 1.
    int FieldHeight() const { return FFieldHeight; }
    void SetFieldHeight(int FieldHeight);
    int FieldWidth() const { return FFieldWidth; }
    void SetFieldWidth(int FieldWidth);
    QColor LineColor() const { return FLineColor; }
    void SetLineColor(const QColor &Color);
    QColor LineSelectColor() const { return FLineSelectColor; }
    void SetLineSelectColor(const QColor &Color);
    // The background under the links.
    QColor Color() const { return FColor; }
    void SetColor(const QColor &Color);

    // Creates, places and fills a window: from FieldNames when given, else by
    // opening the table. False, with no window left, when the table cannot be read.
    bool AddTable(const QString &DatabaseName, const QString &TableName, const QString &Caption,
                  const QStringList *FieldNames);
    void RemoveTable(const QString &Caption);
    // Appends a link without routing, marking or repainting: call RefreshLinks after the last.
    void AddLink(const TWQLinkValue &Link);
    void RefreshLinks();
    bool GetLink(int Index, TWQLinkValue &Link) const;
    void DeleteSelectedLink();
    void ShowLinkOptions(int Index);
    void ShowSelectedLinkOptions();
    void ArrangeTables();
    int FindSelectedLink() const;

    // Handlers of the windows' events.
    void UpdateExtent(QObject *Sender);
    void AddDroppedLink(QObject *Sender);

    void BuildRoutes();
    // Draws every link in list order; a descendant may draw them differently.
    virtual void PaintLinks(QPainter &Canvas);
    void DrawLink(QPainter &Canvas, const TWQLinkEntry &Entry) const;
    // A press on the diagram's bare surface, in coordinates of the visible area.
    void MouseDown(Qt::MouseButton Button, bool DoubleClick, int X, int Y);

    const TWQLinkList &Links() const { return FLinks; }
    // The table windows in the order they were added.
    QList<TQueryField *> TableWindows() const;
    int HorzRange() const { return FHorzRange; }
    int VertRange() const { return FVertRange; }
    int HorzPosition() const;
    int VertPosition() const;

protected:
    // Runs the option dialog modally; tests drive it instead.
    virtual void ExecLinkOptions(TFormWQLinkOption &Form);
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class LinkCanvas;

    void PaintWindow(QPainter &Canvas, const QRect &Area);
    QPoint freeSlot();
    int visibleWidth();
    void setRanges(int horz, int vert);
    void resizeCanvas();
    TQueryField *windowByCaption(const QString &caption) const;

    LinkCanvas *m_canvas;
    TWQLinkList FLinks;
    int FFieldHeight = 200;
    int FFieldWidth = 120;
    QColor FLineColor = Qt::black;
    QColor FLineSelectColor = Qt::white;
    QColor FColor = QColor(192, 192, 192);
    int FHorzRange = 0;
    int FVertRange = 0;
};
