#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
class TQuery;
class TSession;

// The value picker: lists the distinct values of one column of a table and
// hands the picked ones back as SQL literal text for a WHERE criterion (in
// apostrophes unless the column is numeric). The opener creates it, calls
// LoadValues once, runs it modally, reads Value and destroys it.
class TFormWQSelectValue : public QDialog {
    Q_OBJECT

public:
    // At most this many values are read and listed.
    static constexpr int MaxValues = 300;

    explicit TFormWQSelectValue(QWidget *Owner = nullptr);
    ~TFormWQSelectValue() override;

    QLabel *LValue;
    // Single selection; the opener switches it to QAbstractItemView::MultiSelection for IN.
    QListWidget *LBValue;
    QPushButton *BBOK;
    QPushButton *BBCancel;
    QPushButton *BBHelp;

    // The picked values as SQL literal text; empty at creation, after Cancel and
    // after OK with nothing picked.
    QString Value;

    // Runs SELECT DISTINCT Column on the table and lists the values. Database is
    // an alias or a folder (ending in a separator) holding the table file; a null
    // Session means the default session. Raises the database layer's error.
    void LoadValues(const QString &Database, const QString &Table, const QString &TableAlias,
                    const QString &Column, TSession *Session);

    // The distinct-values query; null until LoadValues. It stays open so that OK
    // can read the column's type.
    TQuery *Query() const { return FQuery; }

    // Also the list's double click. Raises when the column is not in the result;
    // the picker then stays open.
    void BBOKClick();
    void BBCancelClick();
    void BBHelpClick();

    void reject() override;

private:
    TQuery *FQuery = nullptr;
    QString FColumn;
};
