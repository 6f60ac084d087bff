/*
 * Builds the Table Links page around an EditorLinkCtrl diagram and three buttons, each of which
 * hands its command to the diagram. The diagram reports link selection through OnSelectLinkEvent,
 * and that keeps Delete enabled only while a link is selected.
 */
#include "TableLinksPage.h"

#include "EditorLinkCtrl.h"
#include "ui/ConnectCommand.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TableLinksPage::TableLinksPage(QWidget *parent)
    : QWidget(parent), LinkCtrl(new EditorLinkCtrl(this)),
      BBDeleteLink(new QPushButton(QStringLiteral("&Delete"), this)),
      BBOptionLine(new QPushButton(QStringLiteral("&Option"), this)),
      BBArrange(new QPushButton(QStringLiteral("&Arrange"), this))
{
    LinkCtrl->SetColor(QColor(192, 192, 192));
    LinkCtrl->SetFieldHeight(129);
    LinkCtrl->SetFieldWidth(120);
    // The callback keeps Delete's state in step with the diagram's selection.
    LinkCtrl->OnSelectLinkEvent = [this](QObject *Sender, bool bSelect) {
        LinkCtrlSelectLinkEvent(Sender, bSelect);
    };
    // Delete starts disabled because no link is selected yet.
    BBDeleteLink->setEnabled(false);

    connectCommand(BBDeleteLink, &QPushButton::clicked, this, &TableLinksPage::BBDeleteLinkClick);
    connectCommand(BBOptionLine, &QPushButton::clicked, this, &TableLinksPage::BBOptionLineClick);
    connectCommand(BBArrange, &QPushButton::clicked, this, &TableLinksPage::BBArrangeClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BBDeleteLink);
    buttons->addWidget(BBOptionLine);
    buttons->addWidget(BBArrange);

    auto *layout = new QVBoxLayout(this);
    // The diagram takes all spare height, and the buttons sit right-aligned beneath it.
    layout->addWidget(LinkCtrl, 1);
    layout->addLayout(buttons);
}

void TableLinksPage::BBDeleteLinkClick()
{
    LinkCtrl->DeleteSelectedLink();
}

void TableLinksPage::BBOptionLineClick()
{
    LinkCtrl->ShowSelectedLinkOptions();
}

void TableLinksPage::BBArrangeClick()
{
    LinkCtrl->ArrangeTables();
}

void TableLinksPage::LinkCtrlSelectLinkEvent(QObject *, bool bSelect)
{
    BBDeleteLink->setEnabled(bSelect);
}
