/*
 * Implements the query component. It owns seven record lists, each sized to its record type and
 * given find handlers bound to this object. WriteSQL turns the six definition lists into SELECT
 * lines through SqlBuilder. Saving, loading and streaming go to DefinitionFile. The find handlers
 * share indexOf, which scans one list for an exact match on a key field.
 */
#include "TWrenQuery.h"

#include "DefinitionFile.h"
#include "SqlBuilder.h"
#include "TextHelpers.h"
#include "db/TSession.h"

namespace {

// Index of the first record whose key field equals key exactly, or -1.
template <class R, class Key> int indexOf(const TWQList *list, const QString &key, Key R::*field)
{
    // Items returns nothing when the list's record size differs from R, so the result is then -1.
    const auto records = list->Items<R>();
    for (size_t i = 0; i < records.size(); ++i)
        if ((records[i]->*field).text() == key)
            return int(i);
    return -1;
}

} // namespace

// VersionToInt("010") strips no points and gives 10.
TWrenQuery::TWrenQuery(QObject *parent)
    : TQuery(parent), m_fileVersion(VersionToInt(QStringLiteral("010"))),
      m_tables(std::make_unique<TWQList>(int(sizeof(TWQTableRec)))),
      m_tableLinks(std::make_unique<TWQList>(int(sizeof(TWQLinkRec)))),
      m_fields(std::make_unique<TWQList>(int(sizeof(TWQFieldRec)))),
      m_criterias(std::make_unique<TWQList>(int(sizeof(TWQCriteriaRec)))),
      m_groups(std::make_unique<TWQList>(int(sizeof(TWQGroupRec)))),
      m_sorts(std::make_unique<TWQList>(int(sizeof(TWQSortRec)))),
      m_openTables(std::make_unique<TWQList>(int(sizeof(TWQOpenTableRec))))
{
    using namespace std::placeholders;
    // The handlers capture this, which is safe only because the component owns the lists.
    // Criterias, groups and sorts get no FindPt handler, so FindPt on them gives null.
    m_tables->SetOnFind(std::bind(&TWrenQuery::FindTable, this, _1, _2, _3));
    m_tables->SetOnFindPt(std::bind(&TWrenQuery::FindTablePt, this, _1, _2, _3));
    m_fields->SetOnFind(std::bind(&TWrenQuery::FindField, this, _1, _2, _3));
    m_fields->SetOnFindPt(std::bind(&TWrenQuery::FindFieldPt, this, _1, _2, _3));
    m_criterias->SetOnFind(std::bind(&TWrenQuery::FindCriteria, this, _1, _2, _3));
    m_groups->SetOnFind(std::bind(&TWrenQuery::FindGroup, this, _1, _2, _3));
    m_sorts->SetOnFind(std::bind(&TWrenQuery::FindSort, this, _1, _2, _3));
    m_openTables->SetOnFind(std::bind(&TWrenQuery::FindOpenTable, this, _1, _2, _3));
    m_openTables->SetOnFindPt(std::bind(&TWrenQuery::FindOpenTablePt, this, _1, _2, _3));
}

TWrenQuery::~TWrenQuery()
{
    ClearDefinition();
}

void TWrenQuery::Assign(const QObject *source)
{
    const auto *query = qobject_cast<const TWrenQuery *>(source);
    if (!query || query == this)
        return;
    // The list Assigns copy records but not events, so this component's own lists keep their
    // handlers bound to it.
    SetDuplicate(query->Duplicate());
    SetWQTables(query->WQTables());
    SetWQTableLinks(query->WQTableLinks());
    SetWQFields(query->WQFields());
    SetWQCriterias(query->WQCriterias());
    SetWQGroups(query->WQGroups());
    SetWQSorts(query->WQSorts());
}

void TWrenQuery::ClearDefinition()
{
    for (TWQList *list :
         {WQTables(), WQTableLinks(), WQFields(), WQCriterias(), WQGroups(), WQSorts()})
        list->Clear();
}

void TWrenQuery::BuildSQL()
{
    WriteSQL(*SQL());
}

void TWrenQuery::WriteSQL(ObservableStringList &lines)
{
    const TSession *session = DBSession();
    // When DBSession gives null, the builder falls back to Session().
    SqlBuilder builder(*this, session ? *session : Session());
    {
        // Watchers (the dataset watches its own SQL) see one change, also on failure.
        UpdateGuard update(lines);
        // Clearing happens inside the guard, so if build throws the lines are left empty and
        // watchers still see a single change.
        lines.Clear();
        const QStringList statement = builder.build();
        for (const QString &line : statement)
            lines.Add(line);
    }
    // DatabaseName changes only once the lines are written and an Access alias was found.
    // Otherwise it keeps its value.
    if (!builder.accessDatabase().isEmpty())
        SetDatabaseName(builder.accessDatabase());
}

bool TWrenQuery::SaveToFile(const QString &fileName) const
{
    DefinitionFile::save(*this, fileName);
    // Failures arrive as exceptions, so the result is always true.
    return true;
}

bool TWrenQuery::LoadFromFile(const QString &fileName)
{
    LoadDefinitionFromFile(fileName);
    // BuildSQL runs only after a load that did not throw, which keeps the SQL in step with the new
    // definition.
    BuildSQL();
    return true;
}

bool TWrenQuery::LoadDefinitionFromFile(const QString &fileName)
{
    DefinitionFile::load(*this, fileName);
    return true;
}

void TWrenQuery::WriteToStream(QIODevice &stream) const
{
    DefinitionFile::write(*this, stream);
}

bool TWrenQuery::ReadFromStream(QIODevice &stream)
{
    DefinitionFile::read(*this, stream);
    return true;
}

void TWrenQuery::FindTable(TWQList *, const QString &St, int &iResult)
{
    iResult = indexOf(WQTables(), St, &TWQTableRec::Alias);
}

void TWrenQuery::FindTablePt(TWQList *, const QString &St, void *&pt)
{
    // Get(-1) is null, so an alias that is not found yields a null pt.
    pt = WQTables()->Get(indexOf(WQTables(), St, &TWQTableRec::Alias));
}

void TWrenQuery::FindField(TWQList *, const QString &St, int &iResult)
{
    iResult = indexOf(WQFields(), St, &TWQFieldRec::ColumnName);
}

void TWrenQuery::FindFieldPt(TWQList *, const QString &St, void *&pt)
{
    pt = WQFields()->Get(indexOf(WQFields(), St, &TWQFieldRec::ColumnName));
}

void TWrenQuery::FindCriteria(TWQList *, const QString &St, int &iResult)
{
    iResult = indexOf(WQCriterias(), St, &TWQCriteriaRec::Column);
}

void TWrenQuery::FindGroup(TWQList *, const QString &St, int &iResult)
{
    iResult = indexOf(WQGroups(), St, &TWQGroupRec::Column);
}

void TWrenQuery::FindSort(TWQList *, const QString &St, int &iResult)
{
    iResult = indexOf(WQSorts(), St, &TWQSortRec::Column);
}

void TWrenQuery::FindOpenTable(TWQList *, const QString &St, int &iResult)
{
    iResult = indexOf(OpenTables(), St, &TWQOpenTableRec::Alias);
}

void TWrenQuery::FindOpenTablePt(TWQList *, const QString &St, void *&pt)
{
    pt = OpenTables()->Get(indexOf(OpenTables(), St, &TWQOpenTableRec::Alias));
}
