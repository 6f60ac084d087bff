/*
 * Passes the canvas's painting and presses on to its link control, which does the actual drawing
 * and hit handling.
 */
#include "LinkCanvas.h"

#include "TWQLinkCtrl.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

LinkCanvas::LinkCanvas(TWQLinkCtrl &control) : m_control(control)
{
    // Qt clears nothing before painting, so the control's painting has to cover the exposed
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LinkCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_control.PaintWindow(painter, event->rect());
}

void LinkCanvas::mousePressEvent(QMouseEvent *event)
{
    press(event, false);
}

void LinkCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    press(event, true);
}

void LinkCanvas::press(QMouseEvent *event, bool doubleClick)
{
    // The control takes presses in the coordinates of its visible area.
    const QPoint at = event->position().toPoint() + pos();
    m_control.MouseDown(event->button(), doubleClick, at.x(), at.y());
}
