/*
 * A fixed-size, read-only text viewer whose content follows an ObservableStringList. Each changed
 * signal of the list replaces the whole memo text, so writes through Lines() and SetLines appear
 * at once. Esc closes the dialog, and every other key goes to QDialog.
 */
#include "TFormWQViewText.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TFormWQViewText::TFormWQViewText(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_memo(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("View SQL"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Long lines wrap at the memo's width, which is why the horizontal bar stays off.
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The platform's fixed-pitch font keeps indented SQL aligned.
    m_memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_memo);
    setFixedSize(564, 424);

    // The text is rebuilt from all lines on every change rather than appended to. Three lines give
    // a text with two newlines.
    connect(&m_lines, &ObservableStringList::changed, this,
            [this] { m_memo->setPlainText(m_lines.lines().join(QLatin1Char('\n'))); });
}

bool TFormWQViewText::FormKeyDown(int key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Escape)
        return false;
    close();
    return true;
}

void TFormWQViewText::keyPressEvent(QKeyEvent *event)
{
    if (!FormKeyDown(event->key(), event->modifiers()))
        QDialog::keyPressEvent(event);
}
