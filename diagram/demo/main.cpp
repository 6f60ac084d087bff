// A standalone window for trying the link diagram by hand: three tables of the
// demo data, links made by dragging fields, an option dialog on double-click.

#include "diagram/TWQLinkCtrl.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Wren Query Editor diagram"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Table Links"));
    // Made without a parent; adding it to the layout below hands it to the window, which then
    // deletes it.
    auto *diagram = new TWQLinkCtrl;
    // Size applies to windows added after it is set, so it comes before the AddTable calls.
    diagram->SetFieldHeight(129);
    diagram->SetFieldWidth(120);
    auto *arrange = new QPushButton(QStringLiteral("&Arrange"));
    auto *remove = new QPushButton(QStringLiteral("&Delete"));
    auto *option = new QPushButton(QStringLiteral("&Option"));
    // Delete and Option stay disabled until OnSelectLinkEvent reports a selected link.
    remove->setEnabled(false);
    option->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(arrange);
    buttons->addWidget(remove);
    buttons->addWidget(option);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(&window);
    layout->addLayout(buttons);
    layout->addWidget(diagram);

    QObject::connect(arrange, &QPushButton::clicked, diagram, &TWQLinkCtrl::ArrangeTables);
    QObject::connect(remove, &QPushButton::clicked, diagram, &TWQLinkCtrl::DeleteSelectedLink);
    QObject::connect(option, &QPushButton::clicked, diagram, &TWQLinkCtrl::ShowSelectedLinkOptions);
    auto *deleteKey = new QShortcut(QKeySequence::Delete, &window);
    QObject::connect(deleteKey, &QShortcut::activated, diagram, &TWQLinkCtrl::DeleteSelectedLink);
    // The lambda copies the button pointers; it runs on every press, on each deletion with false
    // and when the option dialog opens with true.
    diagram->OnSelectLinkEvent = [=](QObject *, bool bSelect) {
        remove->setEnabled(bSelect);
        option->setEnabled(bSelect);
    };

    window.resize(640, 420);
    window.show();

    // Placement depends on the visible width, known once the window is shown.
    const QStringList customers{"CustNo",  "Company", "Contact", "City",
                                "Country", "Phone",   "Balance", "LastInvoice"};
    const QStringList orders{"OrderNo",  "CustNo",     "EmpNo", "SaleDate",
                             "ShipDate", "AmountPaid", "Notes"};
    const QStringList items{"OrderNo", "ItemNo", "PartNo", "Qty", "Discount"};
    // The field list fills the window directly, so the table is not opened and the empty database
    // name is never used.
    diagram->AddTable(QString(), QStringLiteral("customer"), QStringLiteral("customers"),
                      &customers);
    diagram->AddTable(QString(), QStringLiteral("orders"), QStringLiteral("orders"), &orders);
    diagram->AddTable(QString(), QStringLiteral("items"), QStringLiteral("items"), &items);
    // Link type 0 from customers.CustNo to orders.CustNo; both aliases must equal captions given
    // to AddTable, or the window pointers stay null.
    diagram->AddLink({0, QStringLiteral("customers"), QStringLiteral("CustNo"),
                      QStringLiteral("orders"), QStringLiteral("CustNo")});
    // Routes, marks and repaints once, after the last AddLink.
    diagram->RefreshLinks();

    return app.exec();
}
