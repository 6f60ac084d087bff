#pragma once

#include <QString>
#include <QWidget>

class DataGrid;
class TFormMain;
class TWrenQuery;

// A query document: one query definition with its result rows, shown in a
// read-only grid inside the frame. It knows its definition file, tracks
// whether the definition still equals that file (FSaved), asks before a
// changed document is closed, and keeps the frame's record commands in step
// with the query's cursor.
class TFormChild : public QWidget {
    Q_OBJECT

public:
    // A document of the frame; with a source, its definition is copied in and run.
    TFormChild(TFormMain *owner, TWrenQuery *source = nullptr);
    ~TFormChild() override;

    TWrenQuery *const Query;
    DataGrid *DBGrid1;

    QString FileName() const { return FFileName; }
    bool Saved() const { return FSaved; }
    // The query editor changed the definition: a saved document gets "*"
    // before its caption (once) and counts as changed.
    void MarkChanged();

    void FormCreate();
    void FormShow();
    void FormActivate();
    void QueryAfterScroll();
    void FormCloseQuery(bool &canClose);

    // Reruns the query under the busy cursor; it stays closed on failure.
    void RefreshQuery();
    // Copies Source's definition into Query, builds its SQL and reruns it.
    void AssignQuery(TWrenQuery *source);
    // Writes the definition file, asking for a name when AskName is true or the
    // document has none. False when the dialog was cancelled.
    bool SaveDocument(bool askName);
    // Reads a definition file into the document and runs it.
    bool OpenDocument(const QString &fileName);

    // The file dialogs' filter: query definition files, all files.
    static const QString FileFilter;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    TFormMain *m_frame;
    TWrenQuery *FSource;
    QString FFileName;
    bool FSaved = false;
};
