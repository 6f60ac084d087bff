#pragma once

#include <QColor>
#include <QPoint>

class QPainter;

// A one-pixel horizontal or vertical line from `from` towards `to`, leaving out
// `to` itself (where the next line of a chain starts). Filled rectangles keep
// the pixels exact whatever the painter's pen settings are.
void drawPixelLine(QPainter &painter, QPoint from, QPoint to, const QColor &color);
