/*
 * Builds the About dialog from fixed-position labels, a bevel and an OK button, and lets the same
 * dialog act as the startup splash. ShowAsSplash hides the button, drops the frame and shortens
 * the window. IsSplash tests the frameless flag, and only then does paintEvent draw a two-ring
 * raised border.
 */
#include "TFormAbout.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

// Guarded pointer: it turns null when the dialog is destroyed, so the frame can test it before
// removing the splash.
QPointer<TFormAbout> FormAbout;

namespace {

QLabel *addLabel(QWidget *parent, const QRect &geometry, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

} // namespace

TFormAbout::TFormAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(322, 319);

    QLabel *image1 = addLabel(this, {8, 16, 41, 49}, {});
    image1->setPixmap(QPixmap(QStringLiteral(":/wren/wren-query-editor-32.png")));
    image1->setAlignment(Qt::AlignCenter);
    QLabel *image2 = addLabel(this, {56, 12, 257, 135}, {});
    image2->setPixmap(QPixmap(QStringLiteral(":/wren/product.png")));

    auto *bevel1 = new QFrame(this);
    bevel1->setFrameShape(QFrame::HLine);
    bevel1->setFrameShadow(QFrame::Sunken);
    bevel1->setGeometry(56, 160, 253, 2);

    LVersion = addLabel(this, {56, 172, 249, 17}, {});
    addLabel(this, {56, 192, 249, 17}, QStringLiteral("Write to the Wren Query Editor team"));
    addLabel(this, {56, 212, 249, 17}, QStringLiteral("Updates: see the project's README"));

    BBOK = new QPushButton(QStringLiteral("&OK"), this);
    BBOK->setGeometry(123, 252, 75, 25);
    BBOK->setDefault(true);
    connect(BBOK, &QPushButton::clicked, this, &TFormAbout::BBOKClick);

    FormCreate();
}

void TFormAbout::FormCreate()
{
    LVersion->setText(QStringLiteral("Version 1.0c") + QLatin1Char(' ') +
                      QStringLiteral("Free software"));
}

void TFormAbout::ShowAsSplash()
{
    BBOK->hide();
    setWindowTitle(QString());
    // setWindowFlags replaces every flag, so the dialog hints set in the constructor are gone. It
    // also hides a shown widget, which is why StartProgram calls show afterwards.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Cuts the height from 319 to 288, dropping the strip where the hidden OK button sat at y 252.
    setFixedSize(width(), 288);
}

bool TFormAbout::IsSplash() const
{
    return windowFlags().testFlag(Qt::FramelessWindowHint);
}

void TFormAbout::BBOKClick()
{
    accept();
}

void TFormAbout::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter canvas(this);
    FormPaint(canvas);
}

void TFormAbout::FormPaint(QPainter &canvas)
{
    if (!IsSplash())
        return;
    // QRect::right() is already the last pixel: the "moved in by 1" of the edge.
    QRect r = rect();
    // Outer ring in light grey top-left and black bottom-right, inner ring one pixel in, white and
    // dark grey, so the window looks raised.
    DrawBorder(canvas, r, QColor(0xC0, 0xC0, 0xC0), Qt::black);
    r.adjust(1, 1, -1, -1);
    DrawBorder(canvas, r, Qt::white, QColor(0x80, 0x80, 0x80));
}

void DrawBorder(QPainter &canvas, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    const QPen saved = canvas.pen();
    canvas.setPen(topLeft);
    // The coordinates keep the colours apart: the first pen runs from the bottom-left corner up
    // and across to right-1, and the second from the top-right corner down and back to left+1.
    canvas.drawLine(r.left(), r.bottom(), r.left(), r.top() + 1);
    canvas.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    canvas.setPen(bottomRight);
    canvas.drawLine(r.right(), r.top(), r.right(), r.bottom() - 1);
    canvas.drawLine(r.right(), r.bottom(), r.left() + 1, r.bottom());
    canvas.setPen(saved);
}
