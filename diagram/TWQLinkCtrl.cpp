#include "TWQLinkCtrl.h"

#include "ClassicStyle.h"
#include "LinkCanvas.h"
#include "PixelDrawing.h"
#include "TFormWQLinkOption.h"
#include "TQueryField.h"
#include "TWQFieldListBox.h"
#include "core/Error.h"
#include "core/Utf8Text.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

namespace {

// Link texts are string[255] in the definition: at most 255 bytes of UTF-8.
QString cutText(const QString &text)
{
    return Utf8Text::decode(Utf8Text::encodeCut(text, 255));
}

// Marks the first row named `field`, letter case ignored, in a window's list.
void markField(TQueryField *window, const QString &field, bool linked)
{
    if (!window)
        return;
    TWQFieldListBox *list = window->FieldList();
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().compare(field, Qt::CaseInsensitive) == 0) {
            MarkFieldRow(list, row, linked);
            return;
        }
    }
}

// From the smaller bound, included, to the larger, excluded.
bool between(int value, int bound1, int bound2)
{
    return std::min(bound1, bound2) <= value && value < std::max(bound1, bound2);
}

// The press areas of a route's segments: the first takes in the start mark, the
// last the arrowhead, the ones between are vertical runs; 2 pixels of slack.
bool routeHit(const QList<QPoint> &route, QPoint at)
{
    const qsizetype n = route.size() - 1;
    for (qsizetype i = 1; i <= n; ++i) {
        const QPoint q = route[i - 1];
        const QPoint r = route[i];
        bool hit;
        if (i == 1)
            hit = between(at.x(), q.x() - 4, r.x()) && between(at.y(), q.y() - 2, q.y() + 3);
        else if (i == n)
            hit = between(at.x(), q.x(), r.x() + 5) && between(at.y(), q.y() - 2, q.y() + 3);
        else
            hit = between(at.x(), q.x() - 2, q.x() + 3) && between(at.y(), q.y(), r.y());
        if (hit)
            return true;
    }
    return false;
}

} // namespace

TWQLinkCtrl::TWQLinkCtrl(QWidget *parent) : QScrollArea(parent), m_canvas(new LinkCanvas(*this))
{
    useClassicStyle(this);
    setWidget(m_canvas);
    resizeCanvas();
}

TWQLinkCtrl::~TWQLinkCtrl()
{
    // The windows die with the canvas after this body; they must not call back into it.
    for (TQueryField *window : TableWindows()) {
        window->OnResize = nullptr;
        window->OnAddLink = nullptr;
    }
}

void TWQLinkCtrl::SetFieldHeight(int FieldHeight)
{
    // A window needs some size, and placement only moves on with positive steps.
    FFieldHeight = std::max(FieldHeight, 1);
}

void TWQLinkCtrl::SetFieldWidth(int FieldWidth)
{
    FFieldWidth = std::max(FieldWidth, 1);
}

void TWQLinkCtrl::SetLineColor(const QColor &Color)
{
    FLineColor = Color;
    m_canvas->update();
}

void TWQLinkCtrl::SetLineSelectColor(const QColor &Color)
{
    FLineSelectColor = Color;
    m_canvas->update();
}

void TWQLinkCtrl::SetColor(const QColor &Color)
{
    FColor = Color;
    m_canvas->update();
}

QList<TQueryField *> TWQLinkCtrl::TableWindows() const
{
    QList<TQueryField *> windows;
    for (QObject *child : m_canvas->children())
        if (auto *window = qobject_cast<TQueryField *>(child))
            windows.append(window);
    return windows;
}

int TWQLinkCtrl::HorzPosition() const
{
    return horizontalScrollBar()->value();
}

int TWQLinkCtrl::VertPosition() const
{
    return verticalScrollBar()->value();
}

QPoint TWQLinkCtrl::freeSlot()
{
    // Found in the coordinates of the visible area.
    const QPoint offset(HorzPosition(), VertPosition());
    QList<QRect> taken; // left, top, right, bottom as QRect's x1, y1, x2, y2
    for (const TQueryField *window : TableWindows()) {
        const QPoint topLeft = window->pos() - offset;
        taken.append(QRect(topLeft, topLeft + QPoint(window->width(), window->height())));
    }
    const int clientWidth = visibleWidth();
    const auto within = [](int value, int low, int high) { return low <= value && value <= high; };
    int left = 0;
    int top = VertSpacing;
    int right = 0;
    int bottom = 0;
    for (;;) {
        if (right + FFieldWidth + HorzSpacing > clientWidth) {
            left = HorzSpacing;
            top = VertSpacing + bottom;
        } else if (left == 0) {
            left = HorzSpacing;
        } else {
            left = right + HorzSpacing;
        }
        right = left + FFieldWidth;
        bottom = top + FFieldHeight;
        // Edges against edges: a window wholly inside the candidate's span does not block it.
        const bool blocked = std::any_of(taken.begin(), taken.end(), [&](const QRect &w) {
            return (within(left, w.left(), w.right()) || within(right, w.left(), w.right())) &&
                   (within(top, w.top(), w.bottom()) || within(bottom, w.top(), w.bottom()));
        });
        if (!blocked)
            return {left, top};
    }
}

bool TWQLinkCtrl::AddTable(const QString &DatabaseName, const QString &TableName,
                           const QString &Caption, const QStringList *FieldNames)
{
    const QPoint position = freeSlot() + QPoint(HorzPosition(), VertPosition());
    auto *window = new TQueryField(m_canvas);
    window->SetCaption(Caption);
    window->OnAddLink = [this](QObject *Sender) { AddDroppedLink(Sender); };
    window->OnResize = [this](QObject *Sender) { UpdateExtent(Sender); };
    window->setGeometry(position.x(), position.y(), FFieldWidth, FFieldHeight);
    window->SetStartMove(true);
    try {
        if (FieldNames)
            window->AssignFields(FieldNames);
        else
            window->LoadFields(DatabaseName, TableName);
    } catch (const Error &) {
        // The caller learns of it from the result; the host decides what to tell the user.
        delete window;
        return false;
    }
    UpdateExtent(this);
    window->show();
    UpdateExtent(this);
    return true;
}

void TWQLinkCtrl::RemoveTable(const QString &Caption)
{
    const QList<TQueryField *> windows = TableWindows();
    const auto found = std::find_if(windows.rbegin(), windows.rend(),
                                    [&](const TQueryField *w) { return w->Caption() == Caption; });
    if (found != windows.rend())
        delete *found;
    for (auto it = FLinks.begin(); it != FLinks.end();) {
        TWQLinkEntry &link = **it;
        const bool namesFrom = link.FromAlias == Caption;
        const bool namesTo = link.ToAlias == Caption;
        if (!namesFrom && !namesTo) {
            ++it;
            continue;
        }
        if (!namesFrom)
            markField(link.FromWindow, link.FromField, false);
        if (!namesTo)
            markField(link.ToWindow, link.ToField, false);
        it = FLinks.erase(it);
    }
    m_canvas->update();
}

TQueryField *TWQLinkCtrl::windowByCaption(const QString &caption) const
{
    TQueryField *match = nullptr;
    for (TQueryField *window : TableWindows())
        if (window->Caption() == caption)
            match = window;
    return match;
}

void TWQLinkCtrl::AddLink(const TWQLinkValue &Link)
{
    auto entry = std::make_unique<TWQLinkEntry>();
    entry->LinkType = Link.LinkType;
    entry->FromAlias = cutText(Link.FromAlias);
    entry->FromField = cutText(Link.FromField);
    entry->ToAlias = cutText(Link.ToAlias);
    entry->ToField = cutText(Link.ToField);
    entry->FromWindow = windowByCaption(entry->FromAlias);
    entry->ToWindow = windowByCaption(entry->ToAlias);
    FLinks.push_back(std::move(entry));
}

void TWQLinkCtrl::RefreshLinks()
{
    BuildRoutes();
    for (const auto &link : FLinks) {
        markField(link->FromWindow, link->FromField, true);
        markField(link->ToWindow, link->ToField, true);
    }
    m_canvas->update();
}

bool TWQLinkCtrl::GetLink(int Index, TWQLinkValue &Link) const
{
    if (Index < 0 || Index >= int(FLinks.size()))
        return false;
    const TWQLinkEntry &entry = *FLinks[size_t(Index)];
    Link.LinkType = entry.LinkType;
    Link.FromAlias = entry.FromAlias;
    Link.FromField = entry.FromField;
    Link.ToAlias = entry.ToAlias;
    Link.ToField = entry.ToField;
    return true;
}

int TWQLinkCtrl::FindSelectedLink() const
{
    const auto found =
        std::find_if(FLinks.begin(), FLinks.end(), [](const auto &link) { return link->Selected; });
    return found == FLinks.end() ? -1 : int(found - FLinks.begin());
}

void TWQLinkCtrl::DeleteSelectedLink()
{
    const int index = FindSelectedLink();
    if (index < 0)
        return;
    const TWQLinkEntry &link = *FLinks[size_t(index)];
    // Both rows lose their mark even when another link still uses one of them.
    markField(link.FromWindow, link.FromField, false);
    markField(link.ToWindow, link.ToField, false);
    FLinks.erase(FLinks.begin() + index);
    m_canvas->update();
    if (OnSelectLinkEvent)
        OnSelectLinkEvent(this, false);
}

void TWQLinkCtrl::ShowLinkOptions(int Index)
{
    if (OnSelectLinkEvent)
        OnSelectLinkEvent(this, true);
    // The control may be destroyed while the dialog runs; the pointer then goes null.
    const QPointer<TFormWQLinkOption> form = new TFormWQLinkOption(this);
    form->Links = &FLinks;
    form->StartIndex = Index;
    ExecLinkOptions(*form);
    delete form.data();
}

void TWQLinkCtrl::ShowSelectedLinkOptions()
{
    ShowLinkOptions(FindSelectedLink());
}

void TWQLinkCtrl::ExecLinkOptions(TFormWQLinkOption &Form)
{
    Form.exec();
}

void TWQLinkCtrl::ArrangeTables()
{
    int x = 0;
    int y = VertSpacing;
    setRanges(0, 0);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    // Read only now: the width grows when the scroll bars have gone.
    const int clientWidth = visibleWidth();
    for (TQueryField *window : TableWindows()) {
        window->SetStartMove(false);
        if (x + HorzSpacing + FFieldWidth > clientWidth) {
            x = 0;
            y += VertSpacing + FFieldHeight;
        }
        window->setGeometry(x + HorzSpacing, y, FFieldWidth, FFieldHeight);
        window->SetStartMove(true);
        window->AlignFieldList();
        x = window->x() + FFieldWidth;
    }
    setRanges(0, y + VertSpacing + FFieldHeight);
    BuildRoutes();
    m_canvas->update();
}

void TWQLinkCtrl::UpdateExtent(QObject *)
{
    int right = 0;
    int bottom = 0;
    for (const TQueryField *window : TableWindows()) {
        if (!window->StartMove())
            continue;
        right = std::max(right, window->x() + window->width());
        bottom = std::max(bottom, window->y() + window->height());
    }
    setRanges(right, bottom);
    BuildRoutes();
    m_canvas->update();
}

void TWQLinkCtrl::AddDroppedLink(QObject *Sender)
{
    const auto *window = qobject_cast<const TQueryField *>(Sender);
    if (!window)
        return;
    auto entry = std::make_unique<TWQLinkEntry>();
    entry->FromAlias = cutText(window->SourceCaption());
    entry->FromField = cutText(window->SourceField());
    entry->FromWindow = window->SourceWindow();
    entry->ToAlias = cutText(window->TargetCaption());
    entry->ToField = cutText(window->TargetField());
    entry->ToWindow = window->TargetWindow();
    FLinks.push_back(std::move(entry));
    BuildRoutes();
    m_canvas->update();
}

void TWQLinkCtrl::BuildRoutes()
{
    for (const auto &link : FLinks) {
        link->Route.clear();
        const TQueryField *from = link->FromWindow;
        const TQueryField *to = link->ToWindow;
        if (!from || !to)
            continue;
        const int startX = from->x() + from->width() + 5;
        const int startBottom = from->y() + from->height();
        const int endX = to->x() - 5;
        const int endBottom = to->y() + to->height();
        int y1 = from->FieldAnchorY(link->FromField);
        if (y1 > startBottom)
            y1 = startBottom - 2;
        int y2 = to->FieldAnchorY(link->ToField);
        if (y2 > endBottom)
            y2 = endBottom - 2;
        const int low = std::min(startX, endX);
        const int xm = low + (std::max(startX, endX) - low) / 2;
        link->Route = {{startX, y1}, {xm, y1}, {xm, y2}, {endX, y2}};
    }
}

void TWQLinkCtrl::PaintWindow(QPainter &Canvas, const QRect &Area)
{
    Canvas.fillRect(Area, FColor);
    PaintLinks(Canvas);
}

void TWQLinkCtrl::PaintLinks(QPainter &Canvas)
{
    for (const auto &link : FLinks)
        DrawLink(Canvas, *link);
}

void TWQLinkCtrl::DrawLink(QPainter &Canvas, const TWQLinkEntry &Entry) const
{
    // The canvas is painted in content coordinates; its position does the scrolling.
    const QList<QPoint> &route = Entry.Route;
    const qsizetype n = route.size() - 1;
    const QColor color = Entry.Selected ? FLineSelectColor : FLineColor;
    for (qsizetype i = 1; i <= n; ++i) {
        const QPoint q = route[i - 1];
        const QPoint r = route[i];
        if (i == 1)
            Canvas.fillRect(QRect(q.x() - 4, q.y() - 2, 3, 5), color);
        if (i == n) {
            // Arrowhead pointing right at the target window, its tip at r.x + 4.
            Canvas.fillRect(QRect(r.x() + 1, r.y() - 3, 1, 7), color);
            Canvas.fillRect(QRect(r.x() + 2, r.y() - 2, 1, 5), color);
            Canvas.fillRect(QRect(r.x() + 3, r.y() - 1, 1, 3), color);
            Canvas.fillRect(QRect(r.x() + 4, r.y(), 1, 1), color);
        }
        drawPixelLine(Canvas, q, r, color);
    }
}

void TWQLinkCtrl::MouseDown(Qt::MouseButton, bool DoubleClick, int X, int Y)
{
    const QPoint at(X + HorzPosition(), Y + VertPosition());
    bool hit = false;
    for (size_t index = 0; index < FLinks.size(); ++index) {
        TWQLinkEntry &link = *FLinks[index];
        // One press acts on a link once, even where two of its segments' areas overlap.
        if (!routeHit(link.Route, at))
            continue;
        const int selected = FindSelectedLink();
        if (selected >= 0 && size_t(selected) != index)
            FLinks[size_t(selected)]->Selected = false;
        if (DoubleClick && link.Selected) {
            m_canvas->update();
            ShowLinkOptions(int(index));
            return;
        }
        link.Selected = !link.Selected;
        hit = true;
    }
    if (!hit) {
        const int selected = FindSelectedLink();
        if (selected >= 0)
            FLinks[size_t(selected)]->Selected = false;
    }
    m_canvas->update();
    if (hit && OnNewLink)
        OnNewLink(this);
    if (OnSelectLinkEvent)
        OnSelectLinkEvent(this, hit);
}

int TWQLinkCtrl::visibleWidth()
{
    // The scroll area shows and hides its scroll bars through a queued call after a
    // range change; run it now so that the viewport has its current width.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    return viewport()->width();
}

void TWQLinkCtrl::setRanges(int horz, int vert)
{
    FHorzRange = horz;
    FVertRange = vert;
    resizeCanvas();
}

void TWQLinkCtrl::resizeCanvas()
{
    // The canvas fills at least the visible area, so every press lands on it; beyond
    // that its size is the content extent and the scroll bars follow from it.
    const QSize visible = viewport()->size();
    const QSize wanted(std::max(FHorzRange, visible.width()),
                       std::max(FVertRange, visible.height()));
    if (m_canvas->size() != wanted)
        m_canvas->resize(wanted);
}

void TWQLinkCtrl::resizeEvent(QResizeEvent *event)
{
    resizeCanvas();
    QScrollArea::resizeEvent(event);
}
