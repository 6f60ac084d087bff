/*
 * A session's alias list and the program's default session. Aliases load once, on the first call
 * that needs them. They come from the alias file at AliasConfig::defaultPath when it exists, and
 * otherwise from the demo data. reloadAliases and setAliases drop the session's connections first,
 * so drivers built from earlier aliases are not reused.
 */
#include "TSession.h"

#include "core/Error.h"
#include "drivers/Database.h"
#include "engine/LocalEngine.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {

// The demo aliases of the build's demo data: the demo folder's own alias
// file, or DEMO and DEMOSQL over the files it is known to hold.
QList<AliasDefinition> builtInAliases()
{
    QString folder = qEnvironmentVariable("WREN_DEMO_DATA");
    if (folder.isEmpty())
        folder = QStringLiteral(WREN_DEMO_DATA_DIR);
    const QDir demo(folder);
    const QString aliasFile = demo.filePath(QStringLiteral("aliases.ini"));
    if (QFile::exists(aliasFile))
        return AliasConfig::readFile(aliasFile);
    // Without an aliases.ini in the demo folder, exactly these two aliases are made, with paths
    // inside that folder.
    AliasDefinition standard{QStringLiteral("DEMO"), QStringLiteral("STANDARD"), {}};
    standard.parameters.insert(QStringLiteral("Path"), demo.filePath(QStringLiteral("standard")));
    AliasDefinition sqlite{QStringLiteral("DEMOSQL"), QStringLiteral("SQLITE"), {}};
    sqlite.parameters.insert(QStringLiteral("Path"), demo.filePath(QStringLiteral("demo.sqlite")));
    return {standard, sqlite};
}

} // namespace

TSession::TSession(const QString &name, QObject *parent) : QObject(parent), m_name(name) {}

TSession::~TSession() = default;

TSession &Session()
{
    // A function-local static, built on first call and kept for the rest of the program.
    static TSession defaultSession(QStringLiteral("Default"));
    return defaultSession;
}

TSession *TSession::findSession(const QString &name)
{
    Q_UNUSED(name); // one session serves the whole program
    return &Session();
}

void TSession::ensureAliasesLoaded() const
{
    if (m_aliasesLoaded)
        return;
    const QString path = AliasConfig::defaultPath();
    // The mutable members let const lookups load on demand. A file created after this load is only
    // seen after reloadAliases.
    m_aliases = QFile::exists(path) ? AliasConfig::readFile(path) : builtInAliases();
    m_aliasesLoaded = true;
}

void TSession::reloadAliases()
{
    dropConnections();
    m_aliasesLoaded = false;
    ensureAliasesLoaded();
}

void TSession::setAliases(const QList<AliasDefinition> &aliases)
{
    dropConnections();
    m_aliases = aliases;
    m_aliasesLoaded = true;
}

const AliasDefinition *TSession::findAlias(const QString &name) const
{
    ensureAliasesLoaded();
    for (const AliasDefinition &alias : m_aliases)
        if (alias.name.compare(name, Qt::CaseInsensitive) == 0)
            return &alias;
    return nullptr;
}

void TSession::GetAliasNames(QStringList &list) const
{
    ensureAliasesLoaded();
    list.clear();
    for (const AliasDefinition &alias : m_aliases)
        list.append(alias.name);
    // stable_sort keeps names that differ only in letter case in their file order.
    std::stable_sort(list.begin(), list.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

QString TSession::GetAliasDriverName(const QString &alias) const
{
    if (const AliasDefinition *definition = findAlias(alias))
        return definition->driver;
    throw DatabaseError(formatMessage("Invalid alias name %s", alias));
}
