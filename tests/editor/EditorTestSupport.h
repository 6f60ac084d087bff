#pragma once

#include "db/TSession.h"
#include "editor/TFormQuery.h"
#include "model/TWrenQuery.h"
#include "ui/Prompts.h"

#include <QDir>
#include <QTreeWidget>
#include <functional>

// Shared by the editor's tests: definitions built from records, the demo
// data the build writes, and modal runs worked in the user's place.

template <class R> void addRecord(TWQList *list, const R &record)
{
    list->Add(&record);
}

// The folder of the demo alias DEMO, with its separator; empty without demo data.
inline QString demoFolder()
{
    const AliasDefinition *demo = Session().findAlias(QStringLiteral("DEMO"));
    if (!demo)
        return {};
    return QDir(demo->parameters.value(QStringLiteral("Path"))).absolutePath() + QLatin1Char('/');
}

// Every modal run of a program dialog goes to `work`, which acts for the user
// and gives the result; the hook stays until the prompt hooks are restored.
inline void workModalRuns(std::function<int(QDialog *dialog)> work)
{
    Prompts::hooks().execDialog = std::move(work);
}

inline QStringList topLevelTexts(const QTreeWidget *tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}
