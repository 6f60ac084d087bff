#include "LocalEngine.h"

#include "StatementRowSource.h"
#include "StatementTables.h"
#include "TableFileModule.h"
#include "core/Error.h"
#include "db/sql/QuotedName.h"
#include "db/sql/SqlTokenizer.h"

#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <numeric>
#include <sqlite3.h>

namespace {

// SQLite allows ten attached databases in the Debian build.
constexpr int kMaxAttached = 10;

QString lastError(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// The error of a statement that failed to compile, with the line of the text
// as written where the engine points at one. Rewriting keeps the line breaks,
// so line n of the SQLite text is line n of the text as written.
QString compileError(sqlite3 *db, const QByteArray &utf8, const QString &shownSql)
{
    QString message = lastError(db);
    const int offset = sqlite3_error_offset(db);
    if (offset >= 0 && offset <= utf8.size()) {
        const int line = int(utf8.left(offset).count('\n'));
        const QStringList lines = shownSql.split(QLatin1Char('\n'));
        if (line < lines.size() && !lines[line].trimmed().isEmpty())
            message += QStringLiteral("\nLine %1: %2").arg(line + 1).arg(lines[line].trimmed());
    }
    return message;
}

// A query is a SELECT, maybe after WITH, or VALUES. Anything else is refused
// before it compiles (to say why, rather than a missing table's name).
bool startsAsQuery(const QString &sql)
{
    for (const SqlToken &token : SqlTokenizer::tokenize(sql)) {
        if (!token.isSignificant())
            continue;
        return token.kind != SqlToken::Word || token.isWord(QLatin1String("SELECT")) ||
               token.isWord(QLatin1String("WITH")) || token.isWord(QLatin1String("VALUES"));
    }
    return true;
}

const QString kOnlySelect =
    QStringLiteral("Only a SELECT statement can run here: a query never changes data");

// Where a second statement starts in the text after the first one (which may
// hold only blanks, comments and semicolons): its offset in tail, or -1.
int secondStatementAt(const QString &tail)
{
    for (const SqlToken &token : SqlTokenizer::tokenize(tail))
        if (token.isSignificant() && !token.isOperator(QLatin1String(";")))
            return token.begin;
    return -1;
}

} // namespace

// Lets the engine's own statements past the authorizer.
class LocalEngine::InternalScope {
public:
    explicit InternalScope(LocalEngine &engine) : m_engine(engine), m_was(engine.m_internal)
    {
        engine.m_internal = true;
    }
    ~InternalScope() { m_engine.m_internal = m_was; }
    InternalScope(const InternalScope &) = delete;
    InternalScope &operator=(const InternalScope &) = delete;

private:
    LocalEngine &m_engine;
    bool m_was;
};

LocalEngine::LocalEngine()
{
    // SQLite's memory statistics take a global mutex on every allocation; the
    // setting only counts before SQLite's first use in the process.
    [[maybe_unused]] static const int statisticsOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    // One thread uses the connection: no mutex around every call.
    const int rc = sqlite3_open_v2(":memory:", &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI |
                                       SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? lastError(m_db) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(m_db);
        throw DatabaseError(
            QStringLiteral("Can't start the local database engine: %1").arg(message));
    }
    // A misspelt "Column" must be an error, not a string.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_limit(m_db, SQLITE_LIMIT_ATTACHED, kMaxAttached);
    m_module = std::make_unique<TableFileModule>(m_db);
    sqlite3_set_authorizer(m_db, &LocalEngine::authorize, this);
}

LocalEngine::~LocalEngine()
{
    sqlite3_close_v2(m_db);
}

int LocalEngine::authorize(void *engine, int action, const char *, const char *, const char *,
                           const char *)
{
    auto *self = static_cast<LocalEngine *>(engine);
    if (self->m_internal)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        self->m_denied = true;
        return SQLITE_DENY;
    }
}

void LocalEngine::execInternal(const QString &sql, const QStringList &parameters)
{
    InternalScope internal(*this);
    sqlite3_stmt *statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &statement, nullptr) !=
        SQLITE_OK)
        throw DatabaseError(lastError(m_db));
    for (int i = 0; i < parameters.size(); ++i) {
        const QByteArray value = parameters[i].toUtf8();
        sqlite3_bind_text(statement, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        throw DatabaseError(lastError(m_db));
}

QString LocalEngine::attach(const QString &alias, const QString &path)
{
    for (Attachment &attachment : m_attachments) {
        if (attachment.alias.compare(alias, Qt::CaseInsensitive) == 0) {
            attachment.lastUse = ++m_useCounter;
            return attachment.schema;
        }
    }
    if (!QFileInfo(path).isFile())
        throw DatabaseError(
            QStringLiteral("The SQLite database %1 of alias %2 does not exist").arg(path, alias));
    if (m_attachments.size() >= kMaxAttached && !detachOneUnused())
        return {};
    // The alias's name serves as the schema name, for readable messages, unless
    // SQLite keeps it for itself.
    QString schema = alias;
    if (schema.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0 ||
        schema.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0)
        schema += QLatin1String("_alias");
    QUrl uri = QUrl::fromLocalFile(path);
    uri.setQuery(QStringLiteral("mode=ro"));
    const QString quoted = quotedName(SqlTarget::Sqlite, schema);
    try {
        execInternal(QStringLiteral("ATTACH ?1 AS %1").arg(quoted),
                     {uri.toString(QUrl::FullyEncoded)});
    } catch (const DatabaseError &error) {
        throw DatabaseError(QStringLiteral("Can't open the SQLite database %1 of alias %2: %3")
                                .arg(path, alias, error.message()));
    }
    m_attachments.append({alias, schema, ++m_useCounter});
    return schema;
}

bool LocalEngine::detachOneUnused()
{
    QVector<int> order(m_attachments.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return m_attachments[a].lastUse < m_attachments[b].lastUse; });
    for (int index : order) {
        try {
            // Fails for a database whose read transaction is still open: SQLite
            // keeps it while any statement of the connection is being read.
            execInternal(QStringLiteral("DETACH %1")
                             .arg(quotedName(SqlTarget::Sqlite, m_attachments[index].schema)));
            m_attachments.removeAt(index);
            return true;
        } catch (const DatabaseError &) {
        }
    }
    return false;
}

QString LocalEngine::addVirtualTable(std::shared_ptr<TableFile> file, StatementTables &tables)
{
    const int key = m_module->add(std::move(file));
    const QString name = QStringLiteral("wren_%1").arg(key);
    try {
        execInternal(
            QStringLiteral("CREATE VIRTUAL TABLE temp.%1 USING wren_table(%2)").arg(name).arg(key));
    } catch (...) {
        m_module->remove(key);
        throw;
    }
    tables.add(key);
    return QStringLiteral("temp.") + name;
}

void LocalEngine::dropVirtualTables(const QVector<int> &keys)
{
    for (int key : keys) {
        try {
            execInternal(QStringLiteral("DROP TABLE temp.wren_%1").arg(key));
        } catch (const DatabaseError &) {
            // The table stays until the connection closes; its file is freed below.
        }
        m_module->remove(key);
    }
}

std::unique_ptr<RowSource> LocalEngine::openStatement(const QString &sql, const QString &shownSql,
                                                      std::unique_ptr<StatementTables> tables)
{
    if (!startsAsQuery(sql))
        throw DatabaseError(kOnlySelect);
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    const char *tail = nullptr;
    m_denied = false;
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &statement, &tail);
    if (rc != SQLITE_OK) {
        if (m_denied)
            throw DatabaseError(kOnlySelect);
        throw DatabaseError(compileError(m_db, utf8, shownSql));
    }
    if (!statement)
        throw DatabaseError(QStringLiteral("The SQL text holds no statement"));
    const QString rest = QString::fromUtf8(tail);
    if (const int second = secondStatementAt(rest); second >= 0) {
        sqlite3_finalize(statement);
        const int line = int(utf8.left(tail - utf8.constData()).count('\n')) +
                         int(rest.left(second).count(QLatin1Char('\n'))) + 1;
        throw DatabaseError(QStringLiteral("The SQL text holds more than one statement (the "
                                           "next one starts in line %1): a query runs one "
                                           "SELECT statement")
                                .arg(line));
    }
    if (!sqlite3_stmt_readonly(statement)) {
        sqlite3_finalize(statement);
        throw DatabaseError(kOnlySelect);
    }
    return std::make_unique<StatementRowSource>(shared_from_this(), statement, std::move(tables));
}

qint64 LocalEngine::tableRowsRead() const
{
    return m_module->rowsRead();
}
