/*
 * Implements a custom-drawn table window whose child field list fills the area below a caption
 * bar. Mouse input goes through HitTest to pick a zone. MouseDown records the start geometry and
 * the press point in owner coordinates, MouseMove turns the pointer's total delta into a new
 * geometry through trackedGeometry, and MouseUp ends tracking. While StartMove is set, moves and
 * resizes re-align the list and raise OnResize, and list scrolling raises it as well. A field
 * dropped from another window's list marks both rows and records source and target, then raises
 * OnAddLink.
 */
#include "TQueryField.h"

#include "PixelDrawing.h"
#include "TWQFieldListBox.h"
#include "db/TSession.h"
#include "db/TTable.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <algorithm>

namespace {

const QColor WindowColor(192, 192, 192);
const QColor CaptionColor(0, 0, 128);
const QColor ShadowColor(128, 128, 128);

// Opposite corners share a diagonal cursor, for example TopLeft and BottomRight both get the
// falling diagonal; Caption falls through to the plain arrow.
Qt::CursorShape cursorFor(TQueryField::HitZone zone)
{
    using Zone = TQueryField::HitZone;
    switch (zone) {
    case Zone::TopLeft:
    case Zone::BottomRight:
        return Qt::SizeFDiagCursor;
    case Zone::TopRight:
    case Zone::BottomLeft:
        return Qt::SizeBDiagCursor;
    case Zone::Top:
    case Zone::Bottom:
        return Qt::SizeVerCursor;
    case Zone::Left:
    case Zone::Right:
        return Qt::SizeHorCursor;
    case Zone::Caption:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

// Starts hidden at 120×200 and tracks the mouse without a pressed button so that hovering can
// change the cursor; list scrolling is routed to OnResize so that links can follow the rows.
TQueryField::TQueryField(QWidget *Owner) : QWidget(Owner), FFieldList(new TWQFieldListBox(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    resize(120, 200);
    setVisible(false);
    AlignFieldList();
    connect(FFieldList, &TWQFieldListBox::scrolled, this, &TQueryField::raiseResize);
}

TQueryField::~TQueryField()
{
    // The list may still report a scroll while it is torn down; nobody listens by then.
    OnResize = nullptr;
    OnAddLink = nullptr;
    // The list is deleted here, after both handlers are cleared, rather than later in QWidget's
    // child cleanup.
    delete FFieldList;
}

void TQueryField::SetCaption(const QString &Caption)
{
    FCaption = Caption;
    update();
}

void TQueryField::AssignFields(const QStringList *FieldNames)
{
    if (FieldNames)
        FFieldList->SetFieldNames(*FieldNames);
    // Runs even when FieldNames is null, so the rows stay but row 0 is reselected and the list
    // re-laid out.
    selectFirstRowAndAlign();
}

void TQueryField::LoadFields(const QString &DatabaseName, const QString &TableName)
{
    FDatabaseName = DatabaseName;
    FTableName = TableName;
    // The names are collected first, so a failing open leaves the list's old rows untouched; the
    // database and table names above already hold the new values by then.
    QStringList names;
    try {
        // The busy cursor, restored on every path (ui/ has a guard, but it is no layer below).
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        TTable table;
        table.SetSessionName(Session().SessionName());
        table.SetDatabaseName(DatabaseName);
        table.SetTableName(TableName);
        const DataSetOpenGuard opened(table);
        for (int i = 0; i < table.FieldCount(); ++i)
            names.append(table.Fields(i)->FieldName());
    } catch (...) {
        // On any failure the old rows get the same reselect and layout before the exception goes
        // on to the caller.
        selectFirstRowAndAlign();
        throw;
    }
    FFieldList->SetFieldNames(names);
    selectFirstRowAndAlign();
}

void TQueryField::selectFirstRowAndAlign()
{
    if (FFieldList->count() > 0)
        FFieldList->setCurrentRow(0);
    AlignFieldList();
}

// The list is inset 4 pixels left, right and bottom and starts below the 26-pixel caption area;
// for example, a 120×200 window gives a 112×170 list at (4,26).
void TQueryField::AlignFieldList()
{
    // Below a height of 30 the list has no room; Qt would keep a negative height.
    FFieldList->setGeometry(ListLeft, ListTop, std::max(width() - 8, 0),
                            std::max(height() - 30, 0));
}

// Searches backward with exact case, so the last row of that name wins. Example: y()=100, row 5,
// top row 2 gives 100+26+3*16+8=182. Rows below the visible part are not clamped here; BuildRoutes
// does that.
int TQueryField::FieldAnchorY(const QString &FieldName) const
{
    int row = FFieldList->count() - 1;
    while (row >= 0 && FFieldList->item(row)->text() != FieldName)
        --row;
    const int topIndex = FFieldList->TopIndex();
    if (row < 0 || row < topIndex)
        return y() + 12;
    constexpr int rowHeight = TWQFieldListBox::RowHeight;
    return y() + ListTop + (row - topIndex) * rowHeight + rowHeight / 2;
}

// Corners are tested before edges, and bounds are inclusive. Corners are 10-pixel squares, except
// TopRight, which is only 5 pixels tall; edges are 5-pixel bands. Example with W=120: (118,8)
// misses TopRight because Y>5, then falls through to Right.
TQueryField::HitZone TQueryField::HitTest(int X, int Y) const
{
    const int W = width();
    const int H = height();
    const auto within = [](int value, int low, int high) { return low <= value && value <= high; };
    if (within(X, 0, 10) && within(Y, 0, 10))
        return HitZone::TopLeft;
    if (within(X, W - 10, W) && within(Y, 0, 5))
        return HitZone::TopRight;
    if (within(X, W - 10, W) && within(Y, H - 10, H))
        return HitZone::BottomRight;
    if (within(X, 0, 10) && within(Y, H - 10, H))
        return HitZone::BottomLeft;
    if (within(Y, 0, 5))
        return HitZone::Top;
    if (within(Y, H - 5, H))
        return HitZone::Bottom;
    if (within(X, 0, 5))
        return HitZone::Left;
    if (within(X, W - 5, W))
        return HitZone::Right;
    return HitZone::Caption;
}

// The press point is kept in owner coordinates because the window itself moves while it is
// dragged, which would shift window-relative points.
void TQueryField::MouseDown(Qt::MouseButton Button, int X, int Y)
{
    if (Button != Qt::LeftButton)
        return;
    m_tracking = true;
    m_trackZone = HitTest(X, Y);
    m_trackStart = geometry();
    m_trackOrigin = pos() + QPoint(X, Y);
}

void TQueryField::MouseMove(int X, int Y)
{
    if (!m_tracking) {
        setCursor(cursorFor(HitTest(X, Y)));
        return;
    }
    // Pointer in owner coordinates minus the press origin gives the total delta since the press,
    // applied to the start geometry, not to the current one.
    const QRect target = trackedGeometry(pos() + QPoint(X, Y) - m_trackOrigin);
    if (target != geometry())
        setGeometry(target);
}

void TQueryField::MouseUp(Qt::MouseButton Button)
{
    if (Button == Qt::LeftButton)
        m_tracking = false;
}

QRect TQueryField::trackedGeometry(QPoint delta) const
{
    if (m_trackZone == HitZone::Caption)
        return m_trackStart.translated(delta);
    // Sizing clamps each moving edge against the fixed opposite one. Example: left 10 and width
    // 120 give right 130; dragging Left by +100 yields min(110, 80)=80, width 50.
    const auto sizes = [this](std::initializer_list<HitZone> zones) {
        return std::find(zones.begin(), zones.end(), m_trackZone) != zones.end();
    };
    // Right and bottom are exclusive here; the limits hold the opposite edge still.
    int left = m_trackStart.x();
    int top = m_trackStart.y();
    int right = left + m_trackStart.width();
    int bottom = top + m_trackStart.height();
    if (sizes({HitZone::TopLeft, HitZone::BottomLeft, HitZone::Left}))
        left = std::min(left + delta.x(), right - MinWidth);
    if (sizes({HitZone::TopRight, HitZone::BottomRight, HitZone::Right}))
        right = std::max(right + delta.x(), left + MinWidth);
    if (sizes({HitZone::TopLeft, HitZone::TopRight, HitZone::Top}))
        top = std::min(top + delta.y(), bottom - MinHeight);
    if (sizes({HitZone::BottomLeft, HitZone::BottomRight, HitZone::Bottom}))
        bottom = std::max(bottom + delta.y(), top + MinHeight);
    return {left, top, right - left, bottom - top};
}

// Only another window's field list is accepted, so a field cannot be linked within its own window;
// the coordinates are unused.
bool TQueryField::FieldListDragOver(QObject *Source, int, int) const
{
    const auto *list = qobject_cast<const TWQFieldListBox *>(Source);
    return list && list != FFieldList;
}

void TQueryField::FieldListDragDrop(QObject *Source, int X, int Y)
{
    if (!FieldListDragOver(Source, X, Y))
        return;
    // The check above has already confirmed that Source is a field list.
    auto *source = static_cast<TWQFieldListBox *>(Source);
    const QListWidgetItem *target = FFieldList->itemAt(X, Y);
    const QListWidgetItem *dragged = source->currentItem();
    // A drop beside every row, or with no current row in the source, does nothing.
    if (!target || !dragged)
        return;
    // Both rows are marked and all six drop fields filled before OnAddLink, whose handler reads
    // them back through the getters.
    MarkFieldRow(FFieldList, FFieldList->row(target), true);
    FTargetCaption = FCaption;
    FTargetField = target->text();
    FTargetWindow = this;
    FSourceCaption = source->Owner()->Caption();
    FSourceField = dragged->text();
    FSourceWindow = source->Owner();
    MarkFieldRow(source, source->currentRow(), true);
    if (OnAddLink)
        OnAddLink(this);
}

void TQueryField::raiseResize()
{
    if (OnResize)
        OnResize(this);
}

// Two-pixel bevel: an outer line in window gray at top-left and black at bottom-right, then an
// inner one in white at top-left and shadow gray at bottom-right.
void TQueryField::paintEvent(QPaintEvent *)
{
    const int W = width();
    const int H = height();
    QPainter painter(this);
    painter.fillRect(rect(), WindowColor);
    drawPixelLine(painter, {0, H - 1}, {0, 0}, WindowColor);
    drawPixelLine(painter, {0, 0}, {W - 1, 0}, WindowColor);
    drawPixelLine(painter, {W - 1, 0}, {W - 1, H - 1}, Qt::black);
    drawPixelLine(painter, {W - 1, H - 1}, {0, H - 1}, Qt::black);
    drawPixelLine(painter, {1, H - 2}, {1, 1}, Qt::white);
    drawPixelLine(painter, {1, 1}, {W - 2, 1}, Qt::white);
    drawPixelLine(painter, {W - 2, 1}, {W - 2, H - 2}, ShadowColor);
    drawPixelLine(painter, {W - 2, H - 2}, {1, H - 2}, ShadowColor);
    // The bar is 20 pixels tall and W-8 wide; it turns empty, with nothing drawn inside, once W is
    // below 9.
    const QRect bar(QPoint(4, 4), QPoint(W - 5, 23));
    if (bar.isEmpty())
        return;
    painter.fillRect(bar, CaptionColor);
    if (FCaption.isEmpty())
        return;
    painter.setClipRect(bar);
    painter.setPen(Qt::white);
    painter.setFont(font());
    const QFontMetrics metrics = fontMetrics();
    // Centered within the bar. Example: W=120 gives a 112-wide bar, and a 40-pixel caption starts
    // at x=4+36=40.
    const int textX = 4 + (bar.width() - metrics.horizontalAdvance(FCaption)) / 2;
    const int textY = 4 + (bar.height() - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(textX, textY, FCaption);
}

void TQueryField::resizeEvent(QResizeEvent *)
{
    // With StartMove off, as while ArrangeTables places windows, a resize neither aligns the list
    // nor raises OnResize.
    if (!FStartMove)
        return;
    AlignFieldList();
    raiseResize();
}

void TQueryField::moveEvent(QMoveEvent *)
{
    if (FStartMove)
        raiseResize();
}

void TQueryField::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    MouseDown(event->button(), at.x(), at.y());
}

void TQueryField::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    MouseMove(at.x(), at.y());
}

void TQueryField::mouseReleaseEvent(QMouseEvent *event)
{
    MouseUp(event->button());
}
