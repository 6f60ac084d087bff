#include "TFormChild.h"

#include "TFormMain.h"
#include "model/TWrenQuery.h"
#include "ui/BusyCursor.h"
#include "ui/DataGrid.h"
#include "ui/ErrorReporting.h"
#include "ui/Prompts.h"

#include <QCloseEvent>
#include <QVBoxLayout>

const QString TFormChild::FileFilter = QStringLiteral("Wren Query (*.wqf);;All File (*.*)");

namespace {

const QString UntitledCaption = QStringLiteral("Query");

} // namespace

TFormChild::TFormChild(TFormMain *owner, TWrenQuery *source)
    : QWidget(nullptr), Query(new TWrenQuery(this)), DBGrid1(new DataGrid(this)), m_frame(owner),
      FSource(source)
{
    setWindowTitle(UntitledCaption);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid1);
    DBGrid1->setDataSet(Query);

    // Every cursor move refreshes the record commands, not only activation.
    connect(Query, &TDataSet::afterScroll, this, &TFormChild::QueryAfterScroll);
    connect(Query, &TDataSet::afterClose, this, &TFormChild::QueryAfterScroll);
    FormCreate();
}

TFormChild::~TFormChild()
{
    // The query outlives this part of the window by a moment; it must not call back.
    disconnect(Query, nullptr, this, nullptr);
}

void TFormChild::FormCreate()
{
    if (FSource)
        AssignQuery(FSource);
}

void TFormChild::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TFormChild::FormShow()
{
    m_frame->EnableDocumentCommands(true);
}

void TFormChild::FormActivate()
{
    QueryAfterScroll();
}

void TFormChild::QueryAfterScroll()
{
    // The record commands are the frame's: only the active document sets them.
    if (m_frame->ActiveDocument() != this)
        return;
    m_frame->SetRecordCommands(!Query->Bof(), !Query->Eof());
}

void TFormChild::MarkChanged()
{
    if (FSaved)
        setWindowTitle(QLatin1Char('*') + windowTitle());
    FSaved = false;
}

void TFormChild::FormCloseQuery(bool &canClose)
{
    canClose = true;
    if (FSaved)
        return;
    const QString name = FFileName.isEmpty() ? windowTitle() : FFileName;
    const QString message = name + QStringLiteral(" has changed") + QLatin1Char('\n') +
                            QStringLiteral("Do you want to save the changes");
    if (Prompts::question(this, message)) {
        SaveDocument(false);
        canClose = FSaved;
    }
}

void TFormChild::closeEvent(QCloseEvent *event)
{
    bool canClose = false;
    // A failed save inside the prompt is shown and keeps the document open.
    const bool finished = runCommand([&] { FormCloseQuery(canClose); }, this);
    event->setAccepted(finished && canClose);
}

void TFormChild::RefreshQuery()
{
    const BusyCursor busy;
    Query->Close();
    Query->Open();
}

void TFormChild::AssignQuery(TWrenQuery *source)
{
    Query->Assign(source);
    Query->BuildSQL();
    RefreshQuery();
}

bool TFormChild::SaveDocument(bool askName)
{
    if (askName || FFileName.isEmpty()) {
        const QString chosen = Prompts::getSaveFileName(
            this, {QString(), FFileName, FileFilter, QStringLiteral("wqf")});
        if (chosen.isEmpty())
            return false;
        FFileName = chosen;
    }
    if (FFileName.isEmpty() || !Query->SaveToFile(FFileName))
        return false;
    FSaved = true;
    setWindowTitle(FFileName);
    return true;
}

bool TFormChild::OpenDocument(const QString &fileName)
{
    if (!Query->LoadFromFile(fileName))
        return false;
    // LoadFromFile has built the SQL. Run it once, before the document takes
    // the file's name, so a statement the database rejects leaves it unnamed.
    RefreshQuery();
    FFileName = fileName;
    FSaved = true;
    setWindowTitle(fileName);
    return true;
}
