#include "WherePage.h"

#include "RadioGroup.h"
#include "TFormQuery.h"
#include "model/WQRecords.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

WherePage::WherePage(TFormQuery &Form, QWidget *parent)
    : QWidget(parent),
      LBSelect(new QListWidget(this)),
      CBField(new QComboBox(this)),
      CBCommand(new QComboBox(this)),
      CBValue1(new QLineEdit(this)),
      SBValue1(new QToolButton(this)),
      LabelAnd(new QLabel(QStringLiteral("and"), this)),
      CBValue2(new QLineEdit(this)),
      SBValue2(new QToolButton(this)),
      RBCriteriaWith(new RadioGroup(QStringLiteral("Add Criteria With"),
                                    {QStringLiteral("AND"), QStringLiteral("OR")}, 1, this)),
      BBAdd(new QPushButton(QStringLiteral("&Add"), this)),
      BBRemove(new QPushButton(QStringLiteral("&Remove"), this)),
      BBEdit(new QPushButton(QStringLiteral("&Save"), this)),
      BBClear(new QPushButton(QStringLiteral("&Clear"), this)),
      m_form(Form)
{
    CBField->setMaxVisibleItems(15);
    CBCommand->setMaxVisibleItems(11);
    CBCommand->addItems({
        QStringLiteral("= (Equal To)"),
        QStringLiteral("<> (Not Equal)"),
        QStringLiteral("< (Less Then)"),
        QStringLiteral("<= (Less Then or Equal)"),
        QStringLiteral("> (Greater Then)"),
        QStringLiteral(">= (Greater Then or Equal)"),
        QStringLiteral("> AND < (Between)"),
        QStringLiteral(">= AND <= (Between or Equal)"),
        QStringLiteral("IS NOT NULL"),
        QStringLiteral("IS NULL"),
        QStringLiteral("IN (...)"),
        QStringLiteral("LIKE"),
        QStringLiteral("NOT LIKE"),
    });
    CBCommand->setCurrentIndex(-1);
    for (QToolButton *button : {SBValue1, SBValue2}) {
        button->setText(QStringLiteral("..."));
        button->setAutoRaise(true);
    }
    for (QWidget *hidden : {static_cast<QWidget *>(CBCommand), static_cast<QWidget *>(CBValue1),
                            static_cast<QWidget *>(SBValue1), static_cast<QWidget *>(LabelAnd),
                            static_cast<QWidget *>(CBValue2), static_cast<QWidget *>(SBValue2),
                            static_cast<QWidget *>(RBCriteriaWith)})
        hidden->hide();
    RBCriteriaWith->SetItemIndex(0);
    BBRemove->setEnabled(false);

    auto *value = new QGroupBox(QStringLiteral("Value"), this);
    auto *valueLayout = new QGridLayout(value);
    valueLayout->addWidget(CBField, 0, 0, 1, 2);
    valueLayout->addWidget(CBCommand, 1, 0, 1, 2);
    valueLayout->addWidget(CBValue1, 2, 0);
    valueLayout->addWidget(SBValue1, 2, 1);
    valueLayout->addWidget(LabelAnd, 3, 0, 1, 2, Qt::AlignHCenter);
    valueLayout->addWidget(CBValue2, 4, 0);
    valueLayout->addWidget(SBValue2, 4, 1);
    valueLayout->setRowStretch(5, 1);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {BBAdd, BBRemove, BBEdit, BBClear})
        buttons->addWidget(button);

    auto *left = new QVBoxLayout;
    left->addWidget(value, 1);
    left->addWidget(RBCriteriaWith);
    left->addLayout(buttons);

    auto *inReport = new QGroupBox(QStringLiteral("Criteria in report"), this);
    auto *inReportLayout = new QVBoxLayout(inReport);
    inReportLayout->addWidget(LBSelect);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(inReport, 1);
}

QString WherePage::CriteriaCaption(int Index, const TWQCriteriaRec &R)
{
    static const char *const operatorTexts[] = {
        "",      " = ",           " <> ",     " < ",    " <= ",    " > ",       " >= ",
        " > ",   " >= ",          " IS NOT NULL", " IS NULL", " IN ( ", " LIKE ", " NOT LIKE ",
    };
    QString caption = R.Column.text();
    if (R.Operator < std::size(operatorTexts))
        caption += QLatin1String(operatorTexts[R.Operator]);
    caption += R.Value1.text();
    if (R.Operator == coBetween)
        caption += QStringLiteral(" AND < ") + R.Value2.text();
    else if (R.Operator == coBetweenEqual)
        caption += QStringLiteral(" AND <= ") + R.Value2.text();
    else if (R.Operator == coIn)
        caption += QStringLiteral(" )");
    if (Index > 0)
        caption.prepend(R.Conjunction != cjAnd ? QStringLiteral("OR ") : QStringLiteral("AND "));
    return caption;
}
