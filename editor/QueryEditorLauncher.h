#pragma once

#include <functional>

class QWidget;
class TWrenQuery;

// The frame's two ways into the query editor. Each creates the editor dialog,
// runs it modally, hands an OK's definition to the caller and destroys the
// dialog on every path, also when the caller's handling of the OK fails (the
// error then goes on to the caller's caller).
//
// View/Query Editor and the Query menu items, on the active document:
//
//     QueryEditorLauncher::OpenEditor(this, *child->Query, Page, [child](TWrenQuery &work) {
//         child->MarkChanged();
//         child->AssignQuery(&work);
//     });
//
// File/New:
//
//     if (QueryEditorLauncher::NewQuery(this, [this](TWrenQuery &work) {
//             new TFormChild(this, &work);
//         }))
//         EnableDocumentCommands(true);
class QueryEditorLauncher {
public:
    // What the caller does with the edited definition after OK. It lives only
    // until the call returns: copy it, do not keep it.
    using OKHandler = std::function<void(TWrenQuery &WorkQuery)>;

    // The editor on a copy of a document's definition, opened at a page
    // (TFormQuery::Page). True on OK, after OnOK ran; Cancel leaves the document alone.
    static bool OpenEditor(QWidget *Parent, const TWrenQuery &DocumentQuery, int Page,
                           const OKHandler &OnOK);

    // The editor on an empty definition (Duplicate true, page Tables). True on
    // OK, after CreateDocument ran; Cancel creates nothing.
    static bool NewQuery(QWidget *Parent, const OKHandler &CreateDocument);
};
