#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

// The About box: the program's pictures, version and contact lines. The
// program start turns one into the borderless splash window (ShowAsSplash),
// which draws its own raised double border.
class TFormAbout : public QDialog {
    Q_OBJECT

public:
    explicit TFormAbout(QWidget *parent = nullptr);

    void FormCreate();
    void ShowAsSplash();
    bool IsSplash() const;
    void BBOKClick();

    QLabel *LVersion;
    QPushButton *BBOK;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void FormPaint(QPainter &canvas);
};

// Draws R's outline, top and left edges in TopLeft, bottom and right edges in
// BottomRight, with the pixel rules of the original line drawing: each line
// leaves out its end point.
void DrawBorder(QPainter &canvas, const QRect &r, const QColor &topLeft, const QColor &bottomRight);

// The About window while one exists: first the splash, later the About box.
extern QPointer<TFormAbout> FormAbout;
