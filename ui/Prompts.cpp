/*
 * Holds the real dialogs behind Prompts and the dispatch that calls whichever hook is in force.
 * Each public function looks up hooks() on every call. It runs the hook set there, or the matching
 * standard function when that member is empty, so a test that replaces one hook changes only that
 * kind of prompt. hooks() holds one process-wide Hooks, set up with the standard functions.
 */
#include "Prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// Warnings and questions share this title, while errors use the application's display name.
const QString WarningCaption = QStringLiteral("Warning");

void showWarning(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, WarningCaption, text, QMessageBox::Ok, parent);
    box.exec();
}

void showError(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, parent);
    box.exec();
}

bool askYesNo(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, WarningCaption, text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    // Enter answers Yes; Escape answers No.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void prepare(QFileDialog &dialog, const FileDialogRequest &request)
{
    // Filters are separated by ";;": "A (*.a);;All (*.*)" gives two, and an empty filter string
    // gives none.
    dialog.setNameFilters(request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
}

QStringList askOpenFileNames(QWidget *parent, const FileDialogRequest &request)
{
    QFileDialog dialog(parent, request.caption);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    prepare(dialog, request);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QString askSaveFileName(QWidget *parent, const FileDialogRequest &request)
{
    QFileDialog dialog(parent, request.caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    prepare(dialog, request);
    // Cancelling, or accepting with no file, gives an empty name, which callers take as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

int runModal(QDialog *dialog)
{
    return dialog->exec();
}

} // namespace

namespace Prompts {

Hooks standardHooks()
{
    return {showWarning, showError, askYesNo, askOpenFileNames, askSaveFileName, runModal};
}

Hooks &hooks()
{
    // The hooks are built from the standard ones on first use, and any change made through hooks()
    // stays in force until it is undone.
    static Hooks current = standardHooks();
    return current;
}

// The hooks are read on each call, so a hook changed during a test takes effect at once.
void warning(QWidget *parent, const QString &text)
{
    (hooks().warning ? hooks().warning : showWarning)(parent, text);
}

void error(QWidget *parent, const QString &text)
{
    (hooks().error ? hooks().error : showError)(parent, text);
}

bool question(QWidget *parent, const QString &text)
{
    return (hooks().question ? hooks().question : askYesNo)(parent, text);
}

QStringList getOpenFileNames(QWidget *parent, const FileDialogRequest &request)
{
    return (hooks().openFileNames ? hooks().openFileNames : askOpenFileNames)(parent, request);
}

QString getSaveFileName(QWidget *parent, const FileDialogRequest &request)
{
    return (hooks().saveFileName ? hooks().saveFileName : askSaveFileName)(parent, request);
}

int execDialog(QDialog *dialog)
{
    // A test's hook can work the dialog itself instead of running its modal loop.
    return (hooks().execDialog ? hooks().execDialog : runModal)(dialog);
}

} // namespace Prompts
