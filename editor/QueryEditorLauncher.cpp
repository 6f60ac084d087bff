#include "QueryEditorLauncher.h"

#include "TFormQuery.h"
#include "model/TWrenQuery.h"
#include "ui/Prompts.h"

#include <QTabWidget>
#include <memory>

bool QueryEditorLauncher::OpenEditor(QWidget *Parent, const Document &Doc, int Page)
{
    const auto form = std::make_unique<TFormQuery>(Parent);
    form->TNotebook->setCurrentIndex(Page);
    form->WorkQuery->Assign(&Doc.Query);
    if (Prompts::execDialog(form.get()) != QDialog::Accepted)
        return false;
    // Marked before the copy, so a document whose new statement fails still shows as changed.
    Doc.Window.setWindowTitle(ChangedCaption(Doc.Window.windowTitle(), Doc.FSaved));
    Doc.FSaved = false;
    Doc.AssignQuery(*form->WorkQuery);
    return true;
}

bool QueryEditorLauncher::NewQuery(QWidget *Parent,
                                   const std::function<void(TWrenQuery &WorkQuery)> &CreateDocument)
{
    const auto form = std::make_unique<TFormQuery>(Parent);
    if (Prompts::execDialog(form.get()) != QDialog::Accepted)
        return false;
    CreateDocument(*form->WorkQuery);
    return true;
}

QString QueryEditorLauncher::ChangedCaption(const QString &caption, bool saved)
{
    return saved ? QStringLiteral("*") + caption : caption;
}
