#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

// What a file dialog is asked for.
struct FileDialogRequest {
    QString caption;       // empty: the platform's own caption
    QString fileName;      // the name the dialog starts with; may be empty
    QString filter;        // Qt form: "Wren Query (*.wqf);;All File (*.*)"
    QString defaultSuffix; // added to a typed name that has no suffix ("wqf")
};

// Every question the program puts to the user: message boxes and file dialogs.
// The GUI layers never call QMessageBox or QFileDialog themselves; they call
// these functions, which run the current hooks. The standard hooks show the
// real dialogs. A test (or anything that must answer in the user's place)
// replaces single hooks for a while, best inside a ScopedPromptHooks:
//
//     ScopedPromptHooks scoped;              // restores the hooks at scope end
//     Prompts::hooks().question = [](QWidget *, const QString &) { return false; };
//
// A hook that is left empty falls back to the standard one.
namespace Prompts {

struct Hooks {
    // A warning the user acknowledges: warning icon, one OK button.
    std::function<void(QWidget *parent, const QString &text)> warning;
    // An error that ended a command: error icon, one OK button, the program's title.
    std::function<void(QWidget *parent, const QString &text)> error;
    // A warning with Yes and No; true for Yes. Closing the box answers No.
    std::function<bool(QWidget *parent, const QString &text)> question;
    // The file-open dialog, several files allowed; empty when cancelled.
    std::function<QStringList(QWidget *parent, const FileDialogRequest &request)> openFileNames;
    // The file-save dialog (it asks before replacing a file); empty when cancelled.
    std::function<QString(QWidget *parent, const FileDialogRequest &request)> saveFileName;
    // A modal run of one of the program's own dialogs; gives its result code
    // (QDialog::Accepted or Rejected). A test works the dialog instead.
    std::function<int(QDialog *dialog)> execDialog;
};

// The hooks in force; change their members to answer in the user's place.
Hooks &hooks();
// Hooks that show the real dialogs.
Hooks standardHooks();

void warning(QWidget *parent, const QString &text);
void error(QWidget *parent, const QString &text);
bool question(QWidget *parent, const QString &text);
QStringList getOpenFileNames(QWidget *parent, const FileDialogRequest &request);
QString getSaveFileName(QWidget *parent, const FileDialogRequest &request);
int execDialog(QDialog *dialog);

} // namespace Prompts
