#pragma once

#include <QWidget>

class TWQLinkCtrl;

// The scrolled content of a link control: as large as the diagram's content,
// so its own coordinates are content coordinates. It holds the table windows,
// paints the links beneath them and hands presses on the bare surface to the control.
class LinkCanvas : public QWidget {
    Q_OBJECT

public:
    explicit LinkCanvas(TWQLinkCtrl &control);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void press(QMouseEvent *event, bool doubleClick);

    TWQLinkCtrl &m_control;
};
