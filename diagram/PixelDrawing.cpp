/*
 * Draws axis-parallel lines as filled rectangles, so no pen width or cap style can change which
 * pixels are set.
 */
#include "PixelDrawing.h"

#include <QPainter>
#include <algorithm>

void drawPixelLine(QPainter &painter, QPoint from, QPoint to, const QColor &color)
{
    Q_ASSERT(from.x() == to.x() || from.y() == to.y());
    if (from == to)
        return;
    // The end point is stepped back one pixel towards from: from (10,5) to (14,5) gives last
    // (13,5), so x 10 to 13 are filled.
    QPoint last = to;
    if (from.y() == to.y())
        last.rx() += to.x() > from.x() ? -1 : 1;
    else
        last.ry() += to.y() > from.y() ? -1 : 1;
    // Corners given inclusively; QRect::normalized() would shift a reversed rectangle.
    const QPoint topLeft(std::min(from.x(), last.x()), std::min(from.y(), last.y()));
    const QPoint bottomRight(std::max(from.x(), last.x()), std::max(from.y(), last.y()));
    painter.fillRect(QRect(topLeft, bottomRight), color);
}
