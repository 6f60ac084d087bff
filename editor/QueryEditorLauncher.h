#pragma once

#include <QString>
#include <functional>

class QWidget;
class TWrenQuery;

// The frame's two ways into the query editor. Each creates the editor dialog,
// runs it modally, applies an OK and destroys the dialog on every path, also
// when applying fails (the error then goes on to the caller).
//
// The frame's View/Query Editor and Query menu items:
//
//     QueryEditorLauncher::OpenEditor(this, {*child->Query, *child, child->FSaved,
//         [child](TWrenQuery &work) { AssignQuery(child, &work); }}, Page);
//
// and its File/New:
//
//     if (QueryEditorLauncher::NewQuery(this, [this](TWrenQuery &work) {
//             new TFormChild(this, &work); }))
//         EnableDocumentCommands(true);
class QueryEditorLauncher {
public:
    // The open document that the editor works on.
    struct Document {
        TWrenQuery &Query; // its definition, copied into the editor before it shows
        QWidget &Window;   // its caption gets "*" when an OK changes a saved document
        bool &FSaved;      // true while the definition equals the document's file
        // Copies the edited definition into the document, builds its SQL, reruns it.
        std::function<void(TWrenQuery &Source)> AssignQuery;
    };

    // The editor on a document at a page (TFormQuery::Page). On OK the document
    // is marked changed ("*" in front of its caption only on the change from
    // saved, so it never doubles) and takes the definition over. True on OK.
    static bool OpenEditor(QWidget *Parent, const Document &Doc, int Page);

    // The editor on an empty definition (Duplicate true, page Tables). On OK,
    // CreateDocument makes the document window from the editor's definition,
    // which lives only until the call returns. True on OK; Cancel creates nothing.
    static bool NewQuery(QWidget *Parent,
                         const std::function<void(TWrenQuery &WorkQuery)> &CreateDocument);

    // The caption of a document changed by the editor.
    static QString ChangedCaption(const QString &caption, bool saved);
};
