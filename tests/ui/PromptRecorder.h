#pragma once

#include "ui/Prompts.h"
#include "ui/ScopedPromptHooks.h"

#include <QList>
#include <QStringList>

// Answers every prompt in the user's place for the length of a test and
// records what the program showed. Unanswered questions get No, unanswered
// file dialogs are cancelled.
class PromptRecorder {
public:
    PromptRecorder()
    {
        Prompts::Hooks &hooks = Prompts::hooks();
        hooks.warning = [this](QWidget *, const QString &text) { warnings << text; };
        hooks.error = [this](QWidget *, const QString &text) { errors << text; };
        hooks.question = [this](QWidget *, const QString &text) {
            questions << text;
            return !answers.isEmpty() && answers.takeFirst();
        };
        hooks.openFileNames = [this](QWidget *, const FileDialogRequest &request) {
            openRequests << request;
            return openAnswers.isEmpty() ? QStringList() : openAnswers.takeFirst();
        };
        hooks.saveFileName = [this](QWidget *, const FileDialogRequest &request) {
            saveRequests << request;
            return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
        };
    }

    QStringList warnings;
    QStringList errors;
    QStringList questions;
    QList<bool> answers; // Yes (true) or No for the next questions
    QList<FileDialogRequest> openRequests;
    QList<QStringList> openAnswers; // an empty entry cancels
    QList<FileDialogRequest> saveRequests;
    QStringList saveAnswers; // an empty entry cancels

private:
    ScopedPromptHooks m_restore; // constructed first, so the hooks above are undone last
};
