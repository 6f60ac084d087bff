#pragma once

#include "TWQLinkEntry.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

// Sets the join operator of the diagram's links. Every link shows as one line
// of SQL-like text; a type picked for the chosen link is written into the link
// control's entry at once. There is no Cancel: "&Done" only closes.
class TFormWQLinkOption : public QDialog {
    Q_OBJECT

public:
    explicit TFormWQLinkOption(QWidget *Owner = nullptr);

    // The link control's links, changed in place; not owned. Null: nothing to show.
    TWQLinkList *Links = nullptr;
    // The link whose row is selected when the dialog shows; -1 for none.
    int StartIndex = -1;
    // True while the dialog itself sets CBType's choice, which is then no user pick.
    bool Updating = false;

    QGroupBox *GroupBox1;
    QLabel *Label1;
    QLabel *LForm;
    QLabel *Label2;
    QLabel *LTo;
    QLabel *Label3;
    QComboBox *CBType;
    QListWidget *LBLink;
    QPushButton *BBOK;
    QPushButton *BBHelp;

    static QString LinkCaption(const TWQLinkEntry &Entry);

    void FormShow();
    void LBLinkClick();
    void CBTypeChange();
    // Keys reach the form before its controls; true when the key was used.
    bool FormKeyDown(int Key);
    void BBOKClick();
    void BBHelpClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The selected row when it shows a link, else -1.
    int selectedRow() const;
};
