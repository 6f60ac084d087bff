/*
 * Opens the query editor modally, either on a copy of an existing definition at a chosen page or
 * on a fresh definition. The edited WorkQuery reaches the caller's handler only after OK, and the
 * unique_ptr destroys the dialog on each return or throw.
 */
#include "QueryEditorLauncher.h"

#include "TFormQuery.h"
#include "model/TWrenQuery.h"
#include "ui/Prompts.h"

#include <QTabWidget>
#include <memory>

bool QueryEditorLauncher::OpenEditor(QWidget *Parent, const TWrenQuery &DocumentQuery, int Page,
                                     const OKHandler &OnOK)
{
    const auto form = std::make_unique<TFormQuery>(Parent);
    // The page is set before the dialog is shown, so the show's title and diagram sizing see it.
    form->TNotebook->setCurrentIndex(Page);
    form->WorkQuery->Assign(&DocumentQuery);
    if (Prompts::execDialog(form.get()) != QDialog::Accepted)
        return false;
    OnOK(*form->WorkQuery);
    return true;
}

bool QueryEditorLauncher::NewQuery(QWidget *Parent, const OKHandler &CreateDocument)
{
    const auto form = std::make_unique<TFormQuery>(Parent);
    if (Prompts::execDialog(form.get()) != QDialog::Accepted)
        return false;
    CreateDocument(*form->WorkQuery);
    return true;
}
