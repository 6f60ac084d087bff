/*
 * Paints each field row of a field list: the row's LinkedRole value picks a red or white
 * background. The text is drawn at a fixed offset from the row's baseline, and the widget's style
 * adds a focus frame over the focused row. sizeHint gives the text width plus the same margins,
 * with the list box's fixed row height.
 */
#include "FieldRowDelegate.h"

#include "TWQFieldListBox.h"

#include <QPainter>
#include <QStyle>
#include <QWidget>

// The background is filled even for an invalid index, whose LinkedRole reads as false and so
// paints white; the text starts 2 pixels in, on the row's first baseline.
void FieldRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const bool linked = index.data(TWQFieldListBox::LinkedRole).toBool();
    painter->fillRect(option.rect, linked ? QColor(255, 0, 0) : QColor(Qt::white));
    if (index.isValid()) {
        painter->setFont(option.font);
        painter->setPen(linked ? QColor(Qt::white) : QColor(Qt::black));
        // Drawn from a point, not laid out in a rectangle: a diagram paints many rows per drag
        // step.
        const QPoint origin = option.rect.topLeft() + QPoint(2, option.fontMetrics.ascent());
        painter->drawText(origin, index.data(Qt::DisplayRole).toString());
    }
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies the base option fields (rect, state, palette) into the focus option; the
        // background colour matches the fill just painted.
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = linked ? QColor(255, 0, 0) : QColor(Qt::white);
        const QStyle *style = option.widget ? option.widget->style() : nullptr;
        if (style)
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
}

QSize FieldRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int textWidth =
        option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
    // 4 pixels wider than the text, 2 on each side, matching the 2-pixel indent in paint.
    return {textWidth + 4, TWQFieldListBox::RowHeight};
}
