#pragma once

#include "core/ObservableStringList.h"

#include <QDialog>

class QPlainTextEdit;

// The SQL viewer: a modal window that shows lines written into it, unchanged
// and read-only. An opener lets a query write its SELECT straight into Lines()
// (WriteSQL) or sets them with SetLines. Esc closes it.
class TFormWQViewText : public QDialog {
    Q_OBJECT

public:
    explicit TFormWQViewText(QWidget *parent = nullptr);

    // The memo's lines; the memo shows every change.
    ObservableStringList &Lines() { return m_lines; }
    void SetLines(const QStringList &lines) { m_lines.Assign(lines); }
    QPlainTextEdit *Memo() const { return m_memo; }

    // True when the key was used (Esc closes the viewer).
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ObservableStringList m_lines;
    QPlainTextEdit *m_memo;
};
