#include "TSession.h"

#include "core/Error.h"

#include <algorithm>

TSession::TSession(const QString &name, QObject *parent) : QObject(parent), m_name(name) {}

TSession::~TSession() = default;

TSession &Session()
{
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
    m_aliases = AliasConfig::readFile(AliasConfig::defaultPath());
    m_aliasesLoaded = true;
}

void TSession::reloadAliases()
{
    m_aliasesLoaded = false;
    ensureAliasesLoaded();
}

void TSession::setAliases(const QList<AliasDefinition> &aliases)
{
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
