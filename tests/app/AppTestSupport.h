#pragma once

#include "app/TFormChild.h"
#include "app/TFormMain.h"
#include "core/Error.h"
#include "model/TWrenQuery.h"
#include "tests/ui/PromptRecorder.h"
#include "tests/ui/WrenTestMain.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QToolButton>

// A demo definition (DEMO and DEMOSQL aliases, built-in) that yields rows.
inline QString demoQueryFile()
{
    return QStringLiteral(WREN_SOURCE_DIR "/demo/orders-by-customer.wqf");
}

// A shown frame, and prompts answered in the user's place.
struct ShownFrame {
    ShownFrame()
    {
        frame.resize(800, 600);
        frame.show();
        QCoreApplication::processEvents();
    }
    ~ShownFrame()
    {
        // Close the documents without their prompts, as the end of the program does.
        for (QMdiSubWindow *window : frame.MdiArea->subWindowList())
            delete window;
    }

    // A new, unsaved document, as New makes it.
    TFormChild *newDocument()
    {
        auto *document = new TFormChild(&frame);
        frame.AddDocument(document);
        return document;
    }
    // A new, unsaved document made from a definition, as the editor's New makes it.
    TFormChild *newDocumentFrom(const QString &definitionFile)
    {
        TWrenQuery source;
        source.LoadFromFile(definitionFile);
        auto *document = new TFormChild(&frame, &source);
        frame.AddDocument(document);
        return document;
    }
    // Opens files through File/Open, the dialog answering them.
    void open(const QStringList &files)
    {
        prompts.openAnswers << files;
        frame.MenuOpenClick();
    }
    // Lets closed windows be destroyed.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    PromptRecorder prompts;
    TFormMain frame;
};

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The close prompt's text for a document name.
inline QString closePromptText(const QString &name)
{
    return name + QStringLiteral(" has changed\nDo you want to save the changes");
}
