#pragma once

#include <QWidget>

class QPushButton;
class TWQLinkCtrl;

// The "Table Links" page of the query editor: the link diagram, which holds
// the links while the dialog is open, and its Delete, Option and Arrange buttons.
class TableLinksPage : public QWidget {
    Q_OBJECT

public:
    explicit TableLinksPage(QWidget *parent = nullptr);

    TWQLinkCtrl *LinkCtrl;
    QPushButton *BBDeleteLink;
    QPushButton *BBOptionLine;
    QPushButton *BBArrange;

    void BBDeleteLinkClick();
    void BBOptionLineClick();
    void BBArrangeClick();
    // Delete is enabled exactly while a link is selected.
    void LinkCtrlSelectLinkEvent(QObject *Sender, bool bSelect);
};
