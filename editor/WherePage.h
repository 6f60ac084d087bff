#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class RadioGroup;
class TFormQuery;
struct TWQCriteriaRec;

// The "Where" page of the query editor: the WHERE criteria (WQCriterias). The
// left half edits one criterion, "Criteria in report" lists their captions.
class WherePage : public QWidget {
    Q_OBJECT

public:
    explicit WherePage(TFormQuery &Form, QWidget *parent = nullptr);

    QListWidget *LBSelect;
    QComboBox *CBField;
    QComboBox *CBCommand;
    QLineEdit *CBValue1;
    QToolButton *SBValue1;
    QLabel *LabelAnd;
    QLineEdit *CBValue2;
    QToolButton *SBValue2;
    RadioGroup *RBCriteriaWith;
    QPushButton *BBAdd;
    QPushButton *BBRemove;
    QPushButton *BBEdit;
    QPushButton *BBClear;

    // The readable form of the criterion at Index: "Price > 10", "OR Qty >= 1 AND <= 5".
    static QString CriteriaCaption(int Index, const TWQCriteriaRec &R);

private:
    TFormQuery &m_form;
};
