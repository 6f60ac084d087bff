#pragma once

#include "TWQList.h"
#include "WQRecords.h"
#include "db/TQuery.h"

class QIODevice;

// The query component: a TQuery that also owns a query definition (six record
// lists and the Duplicate flag), writes its own SELECT text from it, and saves
// and loads it as a definition file. OpenTables is the query editor's cache of
// opened tables; it is never saved, streamed or copied.
class TWrenQuery : public TQuery {
    Q_OBJECT

public:
    explicit TWrenQuery(QObject *parent = nullptr);
    ~TWrenQuery() override;

    // 10 for a new component; the number read from a file's header after a load.
    int FileVersion() const { return m_fileVersion; }
    void SetFileVersion(int version) { m_fileVersion = version; }

    // True: the SELECT gets DISTINCT.
    bool Duplicate() const { return m_duplicate; }
    void SetDuplicate(bool duplicate) { m_duplicate = duplicate; }

    // The owned lists; the objects stay the same for the component's lifetime.
    TWQList *WQTables() const { return m_tables.get(); }         // TWQTableRec
    TWQList *WQTableLinks() const { return m_tableLinks.get(); } // TWQLinkRec
    TWQList *WQFields() const { return m_fields.get(); }         // TWQFieldRec
    TWQList *WQCriterias() const { return m_criterias.get(); }   // TWQCriteriaRec
    TWQList *WQGroups() const { return m_groups.get(); }         // TWQGroupRec
    TWQList *WQSorts() const { return m_sorts.get(); }           // TWQSortRec
    TWQList *OpenTables() const { return m_openTables.get(); }   // TWQOpenTableRec

    // Each copies the given list into the component's own list.
    void SetWQTables(const TWQList *list) { m_tables->Assign(list); }
    void SetWQTableLinks(const TWQList *list) { m_tableLinks->Assign(list); }
    void SetWQFields(const TWQList *list) { m_fields->Assign(list); }
    void SetWQCriterias(const TWQList *list) { m_criterias->Assign(list); }
    void SetWQGroups(const TWQList *list) { m_groups->Assign(list); }
    void SetWQSorts(const TWQList *list) { m_sorts->Assign(list); }

    // From another TWrenQuery: Duplicate and the six lists, nothing else (not the
    // SQL, DatabaseName, FileVersion or OpenTables). Anything else is ignored.
    void Assign(const QObject *source);
    // Empties the six lists; OpenTables, Duplicate and FileVersion stay.
    void ClearDefinition();

    // Writes the definition's SELECT into the component's own SQL lines.
    void BuildSQL();
    // Replaces lines with the definition's SELECT, in one update of the list.
    // With a table of an Access alias it also sets DatabaseName to that alias.
    // Raises what the session raises for an unknown alias; lines are then empty.
    void WriteSQL(ObservableStringList &lines);

    // Writes the definition file, replacing fileName only once everything was
    // written. Raises "Can't save file %s" or "Stream write error"; the old file
    // is then untouched.
    bool SaveToFile(const QString &fileName) const;
    // Replaces the definition with the file's, then runs BuildSQL. Raises
    // "Can't open file %s." and whatever ReadFromStream raises.
    bool LoadFromFile(const QString &fileName);
    // LoadFromFile without BuildSQL, for readers that need no SQL text.
    bool LoadDefinitionFromFile(const QString &fileName);
    // The file's body on an open device (raises "Stream write error").
    void WriteToStream(QIODevice &stream) const;
    // Reads a body into the (cleared) lists. Raises "This is not a valid Wren
    // Query file.", "Incorrect Version", "Stream read error", or a ConvertError
    // for a header that is no number; the entries read so far stay.
    bool ReadFromStream(QIODevice &stream);

    // The lists' find handlers. Each searches the component's own list of its
    // kind, exactly and case-sensitively, and takes the first match.
    void FindTable(TWQList *Sender, const QString &St, int &iResult);
    void FindTablePt(TWQList *Sender, const QString &St, void *&pt);
    void FindField(TWQList *Sender, const QString &St, int &iResult);
    void FindFieldPt(TWQList *Sender, const QString &St, void *&pt);
    void FindCriteria(TWQList *Sender, const QString &St, int &iResult);
    void FindGroup(TWQList *Sender, const QString &St, int &iResult);
    void FindSort(TWQList *Sender, const QString &St, int &iResult);
    void FindOpenTable(TWQList *Sender, const QString &St, int &iResult);
    void FindOpenTablePt(TWQList *Sender, const QString &St, void *&pt);

private:
    int m_fileVersion;
    bool m_duplicate = true;
    std::unique_ptr<TWQList> m_tables;
    std::unique_ptr<TWQList> m_tableLinks;
    std::unique_ptr<TWQList> m_fields;
    std::unique_ptr<TWQList> m_criterias;
    std::unique_ptr<TWQList> m_groups;
    std::unique_ptr<TWQList> m_sorts;
    std::unique_ptr<TWQList> m_openTables;
};
