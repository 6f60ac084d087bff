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
// Only the user's picks in CBField and CBCommand run their click handlers;
// the page's own choices there do not.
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

    void CBFieldClick();
    void CBCommandClick();
    // First: the first value's edit and button; Second: "and" and the second value's.
    void ShowValueEdits(bool First, bool Second);
    void ReadCriteria(TWQCriteriaRec &R) const;
    void ShowCriteria(const TWQCriteriaRec &R);
    void BBAddClick();
    void BBEditClick();
    void BBRemoveClick();
    void BBClearClick();
    void LBSelectClick();
    // Reordering the criteria by drag (X, Y in the list's viewport).
    void LBSelectDragOver(QObject *Sender, QObject *Source, int X, int Y, bool &Accept);
    void LBSelectDragDrop(QObject *Sender, QObject *Source, int X, int Y);
    // Pick a value from the column's values (Prompts::execDialog runs the picker).
    void SBValue1Click();
    void SBValue2Click();
    // The table behind an output column: its DatabaseName, TableName and Alias
    // when the expression starts with a table alias and a point; else empty
    // but for TableName, which keeps the text before the point.
    void FindColumnSource(const QString &Column, QString &DatabaseName, QString &TableName,
                          QString &Alias) const;

private:
    // The picker for one value edit; several values only for IN on the first.
    void pickValue(QLineEdit *Edit, bool Several);

    TFormQuery &m_form;
};
