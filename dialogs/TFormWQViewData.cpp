/*
 * Shows a dataset's rows in a grid inside a maximized, always-on-top dialog. The grid holds the
 * dataset pointer, and DataSet and SetDataSet only pass it through. When the dialog is shown,
 * FormShow moves to the first row and rebuilds the grid's columns. Whenever it ends, done calls
 * FormClose, which makes every field visible again before the dialog closes.
 */
#include "TFormWQViewData.h"

#include "db/TDataSet.h"
#include "ui/DataGrid.h"
#include "ui/ErrorReporting.h"

#include <QKeyEvent>
#include <QVBoxLayout>

TFormWQViewData::TFormWQViewData(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      DBGrid(new DataGrid(this))
{
    setWindowTitle(QStringLiteral("View Data"));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, Qt::white);
    setPalette(windowPalette);
    setAutoFillBackground(true);

    QPalette gridPalette = DBGrid->palette();
    // The grid's cells get a pale yellow background, while the window around them stays white.
    gridPalette.setColor(QPalette::Base, QColor(255, 255, 225));
    DBGrid->setPalette(gridPalette);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid);

    // This is the size the window returns to when the user leaves the maximized state it opens in.
    resize(435, 300);
    setWindowState(Qt::WindowMaximized);
}

TDataSet *TFormWQViewData::DataSet() const
{
    return DBGrid->dataSet();
}

void TFormWQViewData::SetDataSet(TDataSet *dataSet)
{
    DBGrid->setDataSet(dataSet);
}

void TFormWQViewData::FormShow()
{
    // With no dataset set, showing the viewer does nothing.
    if (TDataSet *data = DataSet()) {
        data->First();
        // The opener may have hidden fields after handing the dataset over.
        DBGrid->refreshColumns();
    }
}

bool TFormWQViewData::FormKeyDown(int key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Escape)
        return false;
    close();
    return true;
}

void TFormWQViewData::SetFieldsVisible(bool value)
{
    TDataSet *data = DataSet();
    if (!data)
        return;
    // Every field is set, including those the opener hid, so the dataset leaves the viewer with
    // all fields visible.
    for (int i = 0; i < data->FieldCount(); ++i)
        data->Fields(i)->SetVisible(value);
}

void TFormWQViewData::FormClose()
{
    SetFieldsVisible(true);
}

void TFormWQViewData::done(int result)
{
    // Every way out of the viewer (Esc, the close button, the opener) passes here.
    FormClose();
    QDialog::done(result);
}

void TFormWQViewData::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs after the base show handling, through runCommand with the dialog as its
    // context.
    runCommand([this] { FormShow(); }, this);
}

void TFormWQViewData::keyPressEvent(QKeyEvent *event)
{
    if (!FormKeyDown(event->key(), event->modifiers()))
        QDialog::keyPressEvent(event);
}
